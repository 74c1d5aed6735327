/*
 * Builds the scene object behind a pooled effect and drives it through weak references. Ensure has
 * to succeed first: it reads the template's JSON, creates the object and attaches a particle
 * system. Place, SetActive and Play look the references up on each call and do nothing once the
 * object is gone.
 */
#include "services/fx/EffectInstance.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/data/tables/EffectTable.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace services {

bool EffectInstance::Ensure(std::string_view templateName, int layer) {
    // An existing object is kept as it is, so a different template name or layer passed later has
    // no effect.
    if (object_) {
        return true;
    }
    engine::Scene* scene = engine::Scene::Active();
    if (scene == nullptr) {
        return false;
    }
    std::optional<core::ResourceData> resource = core::EffectTable::Instance().LoadByName(templateName);
    if (!resource) {
        // Said once per template name: the effect plays its timing without a picture.
        if (missing_ != templateName) {
            missing_.assign(templateName);
            engine::Log::Warning(std::string("特效模板缺失: ").append(templateName));
        }
        return false;
    }
    float duration = 1.0f;
    bool loop = false;
    nlohmann::json def =
        nlohmann::json::parse(resource->bytes.begin(), resource->bytes.end(), nullptr, false);
    // Parsing runs without exceptions: broken JSON gives a value that is not an object, and the
    // effect is still made, with 1 second and no loop.
    if (def.is_object()) {
        if (auto it = def.find("duration"); it != def.end() && it->is_number()) {
            duration = it->get<float>();
        }
        if (auto it = def.find("loop"); it != def.end() && it->is_boolean()) {
            loop = it->get<bool>();
        }
    } else {
        engine::Log::Warning("特效模板格式错误: " + resource->path);
    }

    engine::GameObject& obj = scene->Create(std::string(templateName));
    obj.SetLayer(layer);
    // Pooled effects outlive the scene they first played in.
    obj.MarkDontDestroyOnLoad();
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.SetEffect(resource->path);
    ps.SetDuration(duration);
    ps.SetLoop(loop);
    // Effects keep time with the UI's delayed calls that release them.
    ps.SetUnscaledTime(true);
    object_ = obj.Weak();
    particles_ = ps.WeakSelf(&ps);
    return true;
}

engine::ParticleSystem* EffectInstance::Particles() const {
    return object_ ? particles_.Get() : nullptr;
}

void EffectInstance::Place(const glm::vec3& localPosition, const glm::vec3& localScale) const {
    if (engine::GameObject* obj = object_.Get()) {
        obj->GetTransform().SetLocalPosition(localPosition);
        obj->GetTransform().SetLocalScale(localScale);
    }
}

void EffectInstance::SetActive(bool on) const {
    if (engine::GameObject* obj = object_.Get()) {
        obj->SetActive(on);
    }
}

void EffectInstance::Play() const {
    if (engine::ParticleSystem* ps = Particles()) {
        ps->Play();
    }
}

}  // namespace services
