#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

enum class ParticleShape { Circle, Star, Square, Ribbon };

// A burst, confetti or sparkle effect as described by a template under effects/.
struct ParticleEffect {
    struct Burst {
        float time = 0;
        int count = 0;
    };
    std::string name;
    bool uiSpace = false;  // design pixels, y up, drawn over the UI
    float duration = 1;
    bool loop = false;
    std::vector<Burst> bursts;
    float rate = 0;
    float lifeMin = 0.5f, lifeMax = 1;
    float speedMin = 1, speedMax = 2;
    glm::vec3 direction{0, 1, 0};
    float spread = 180;
    float emitRadius = 0;
    glm::vec3 gravity{0.0f};
    float drag = 0;
    float sizeMin = 0.1f, sizeMax = 0.2f;
    float sizeStart = 1, sizeEnd = 1;
    float spinMin = 0, spinMax = 0;
    std::vector<glm::vec4> colors{glm::vec4(1.0f)};
    float fadeOut = 0.3f;
    ParticleShape shape = ParticleShape::Circle;

    // Nullopt (with a log line) when the text is not a template.
    static std::optional<ParticleEffect> Parse(std::string_view json, std::string_view source);
};

// One live particle of an effect at a moment: where, how big, which way turned.
struct Particle {
    glm::vec3 position{0.0f};  // relative to the effect's origin, in its space
    float size = 0;
    float rotation = 0;  // degrees
    glm::vec4 color{1.0f};
    float flutter = 1;  // ribbons: width factor as they turn (0..1)
};

// The particles alive at `elapsed` seconds after Play. Every particle follows a
// closed-form path from a seed, so the same moment always looks the same.
std::vector<Particle> SimulateParticles(const ParticleEffect& effect, float elapsed, unsigned seed);

}  // namespace engine::render
