package voxa.engine;

import android.app.Activity;
import java.util.HashMap;
import java.util.Map;

// The game's calls into the phone's ad SDKs. The native side calls these static
// methods by name, the network's name first after the activity; the host app
// registers one Network per SDK it links ("Max", "Admob", "IronSource") before the
// game starts. Handles of ads and banners are chosen by the game.
//
// Every event goes back through Send, which the SDK's callbacks may call from any
// thread: it reaches the game's main thread as "OnAdEvent" on the object "main".
public final class AdNetworks {
    // One ad SDK as the game drives it; formats are "banner", "big_banner",
    // "interstitial", "rewarded", "rewarded_interstitial", places 0 to 8 on the
    // 3 x 3 grid of the screen (1 top centre, 7 bottom centre).
    public interface Network {
        void setOption(String key, String value);
        void initialize(Activity activity, String appKey);
        void load(Activity activity, String format, String unitId, int ad);
        boolean isReady(String format, String unitId);
        void show(Activity activity, String format, String unitId, int ad);
        void destroy(int ad);
        void createBanner(Activity activity, String format, String unitId, int banner, int place);
        void loadBanner(int banner);
        void showBanner(int banner);
        void hideBanner(int banner);
        void moveBanner(int banner, int place);
        void setBannerBackground(int banner, int rgba);
        void destroyBanner(int banner);
    }

    private static final Map<String, Network> networks = new HashMap<>();

    private AdNetworks() {}

    public static synchronized void Register(String name, Network network) {
        if (network == null) {
            networks.remove(name);
        } else {
            networks.put(name, network);
        }
    }

    private static synchronized Network find(String name) {
        return networks.get(name);
    }

    // An event for the game. A "|" inside a field would end it: it becomes "/".
    public static void Send(String network, String format, String event, String unitId, int handle,
                            String adNetwork, String revenue, String error) {
        String[] fields = {network, format, event, unitId, Integer.toString(handle), adNetwork, revenue, error};
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < fields.length; ++i) {
            if (i > 0) {
                b.append('|');
            }
            if (fields[i] != null) {
                b.append(fields[i].replace('|', '/'));
            }
        }
        HostPlayer.SendMessage("main", "OnAdEvent", b.toString());
    }

    public static void SetOption(String network, String key, String value) {
        Network n = find(network);
        if (n != null) {
            n.setOption(key, value);
        }
    }

    // A network the host does not link never starts.
    public static void Initialize(Activity activity, String network, String appKey) {
        Network n = find(network);
        if (n != null) {
            n.initialize(activity, appKey);
        }
    }

    public static void Load(Activity activity, String network, String format, String unitId, int ad) {
        Network n = find(network);
        if (n == null) {
            Send(network, format, "load_failed", unitId, ad, "", "", "no network");
            return;
        }
        n.load(activity, format, unitId, ad);
    }

    public static boolean IsReady(String network, String format, String unitId) {
        Network n = find(network);
        return n != null && n.isReady(format, unitId);
    }

    public static void Show(Activity activity, String network, String format, String unitId, int ad) {
        Network n = find(network);
        if (n == null) {
            Send(network, format, "display_failed", unitId, ad, "", "", "no network");
            return;
        }
        n.show(activity, format, unitId, ad);
    }

    public static void Destroy(String network, int ad) {
        Network n = find(network);
        if (n != null) {
            n.destroy(ad);
        }
    }

    public static void CreateBanner(Activity activity, String network, String format, String unitId, int banner,
                                    int place) {
        Network n = find(network);
        if (n != null) {
            n.createBanner(activity, format, unitId, banner, place);
        }
    }

    public static void LoadBanner(String network, int banner) {
        Network n = find(network);
        if (n == null) {
            Send(network, "banner", "load_failed", "", banner, "", "", "no network");
            return;
        }
        n.loadBanner(banner);
    }

    public static void ShowBanner(String network, int banner) {
        Network n = find(network);
        if (n != null) {
            n.showBanner(banner);
        }
    }

    public static void HideBanner(String network, int banner) {
        Network n = find(network);
        if (n != null) {
            n.hideBanner(banner);
        }
    }

    public static void MoveBanner(String network, int banner, int place) {
        Network n = find(network);
        if (n != null) {
            n.moveBanner(banner, place);
        }
    }

    public static void SetBannerBackground(String network, int banner, int rgba) {
        Network n = find(network);
        if (n != null) {
            n.setBannerBackground(banner, rgba);
        }
    }

    public static void DestroyBanner(String network, int banner) {
        Network n = find(network);
        if (n != null) {
            n.destroyBanner(banner);
        }
    }
}
