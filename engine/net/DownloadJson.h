#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Texture.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Component.h"

namespace engine {

// The app's HTTP downloads: the one component on the root object that starts
// GET requests and hands their answers back on the main thread (in the frame's
// net stage). Every call starts its own request; answers come in the order the
// transfers finish. A callback never runs after the component is gone, nor after
// the owner given with the call (a LifeToken) is gone.
class DownloadJson : public Component {
public:
    using TextCallback = std::function<void(const std::string&)>;
    using ImageCallback = std::function<void(std::shared_ptr<const Texture>)>;

    // The component, set when it is created; nullptr when there is none.
    static DownloadJson* Instance();

    // With an empty name: GET url and call fun with the body, or with an empty
    // text on a network error, a time-out or an HTTP error status. With a name:
    // save the body to the file name in the data folder and call fun with "11";
    // on any failure call fun with an empty text and leave the file as it was.
    // A name that would leave the data folder ("..", an absolute path) fails.
    static void GetText(std::string_view url, TextCallback fun, std::string_view name = {},
                        std::weak_ptr<const void> owner = {});
    // GET url as a picture and call fun with the decoded texture, or with none on
    // a failure or a body that is not a picture.
    static void GetImage(std::string_view url, ImageCallback fun, std::weak_ptr<const void> owner = {});

    ~DownloadJson() override;
    void Awake() override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    void Actioning(std::string url, TextCallback fun, std::weak_ptr<const void> owner);
    void Down(std::string downloadingUrl, std::string name, TextCallback fun,
              std::weak_ptr<const void> owner);
    void DownImging(std::string url, ImageCallback fun, std::weak_ptr<const void> owner);
    // Sends request; done runs only while this component and owner live.
    void Send(HttpRequest request, std::function<void(const HttpResponse&)> done,
              std::weak_ptr<const void> owner);

    // Expires in OnDestroy, which may come a frame before the component is freed.
    std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

}  // namespace engine
