/*
 * Turns a JSON effect template into bounded parameters and computes from them the particles alive
 * at a given moment. Parse limits the values that SimulateParticles later divides by and keeps the
 * colour list from being empty. The simulation stores nothing between calls: it lists the births,
 * gives each its own Dice stream and works out the path directly from the particle's age.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/render/TextMarkup.h"

namespace engine::render {
namespace {

// A small hash-based random stream: particle k of an effect gets the same values every frame.
struct Dice {
    // Every Next() scrambles this state in place, so a value depends on how many draws came before
    // it.
    uint32_t s;
    float Next() {
        s ^= s >> 16;
        s *= 0x7feb352dU;
        s ^= s >> 15;
        s *= 0x846ca68bU;
        s ^= s >> 16;
        // The low 24 bits fit a float exactly, so the result runs from 0 to just under 1.
        return float(s & 0xFFFFFF) / float(0x1000000);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Accepts a pair, or a single number that sets both ends; a missing key or another form leaves the
// caller's defaults. A pair is taken in the order given, unsorted.
void ReadRange(const nlohmann::json& j, const char* key, float& lo, float& hi) {
    auto it = j.find(key);
    if (it == j.end()) {
        return;
    }
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        lo = (*it)[0].get<float>();
        hi = (*it)[1].get<float>();
    } else if (it->is_number()) {
        lo = hi = it->get<float>();
    }
}

glm::vec3 ReadVec3(const nlohmann::json& j, const char* key, glm::vec3 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 3) {
        return fallback;
    }
    for (const auto& v : *it) {
        if (!v.is_number()) {
            return fallback;
        }
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

std::optional<ParticleEffect> ParticleEffect::Parse(std::string_view text, std::string_view source) {
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("render: effect template is not a JSON object: " + std::string(source));
        return std::nullopt;
    }
    ParticleEffect e;
    e.name = j.value("name", std::string(source));
    e.uiSpace = j.value("space", std::string("world")) == "ui";
    // Kept above zero because a looping effect takes the elapsed time modulo the duration.
    e.duration = std::max(0.01f, j.value("duration", 1.0f));
    e.loop = j.value("loop", false);
    if (auto it = j.find("bursts"); it != j.end() && it->is_array()) {
        for (const auto& b : *it) {
            if (b.is_object()) {
                e.bursts.push_back({b.value("time", 0.0f), std::clamp(b.value("count", 0), 0, 2000)});
            }
        }
    }
    e.rate = std::clamp(j.value("rate", 0.0f), 0.0f, 500.0f);
    ReadRange(j, "lifetime", e.lifeMin, e.lifeMax);
    ReadRange(j, "speed", e.speedMin, e.speedMax);
    ReadRange(j, "size", e.sizeMin, e.sizeMax);
    ReadRange(j, "rotationSpeed", e.spinMin, e.spinMax);
    // The lower end is settled first since the upper one is held to it: a lifetime of [2, 1]
    // becomes 2 to 2. The floor also keeps age / life finite.
    e.lifeMin = std::max(0.01f, e.lifeMin);
    e.lifeMax = std::max(e.lifeMin, e.lifeMax);
    e.direction = ReadVec3(j, "direction", e.direction);
    // Normalizing a zero vector would give NaN, so up takes its place.
    if (glm::length(e.direction) < 1e-6f) {
        e.direction = {0, 1, 0};
    }
    e.direction = glm::normalize(e.direction);
    e.spread = std::clamp(j.value("spread", 180.0f), 0.0f, 180.0f);
    e.emitRadius = j.value("emitRadius", 0.0f);
    e.gravity = ReadVec3(j, "gravity", e.gravity);
    e.drag = std::max(0.0f, j.value("drag", 0.0f));
    e.sizeStart = j.value("sizeStart", 1.0f);
    e.sizeEnd = j.value("sizeEnd", 1.0f);
    e.fadeOut = std::clamp(j.value("fadeOut", 0.3f), 0.0f, 1.0f);
    if (auto it = j.find("colors"); it != j.end() && it->is_array()) {
        std::vector<glm::vec4> colors;
        for (const auto& c : *it) {
            glm::vec4 v;
            if (c.is_string() && TextMarkup::ParseColor(c.get<std::string>(), v)) {
                colors.push_back(v);
            }
        }
        // Without a readable colour the default list stays, as the simulation picks from at least
        // one entry.
        if (!colors.empty()) {
            e.colors = colors;
        }
    }
    std::string shape = j.value("shape", std::string("circle"));
    e.shape = shape == "star"     ? ParticleShape::Star
              : shape == "square" ? ParticleShape::Square
              : shape == "ribbon" ? ParticleShape::Ribbon
                                  : ParticleShape::Circle;
    return e;
}

std::vector<Particle> SimulateParticles(const ParticleEffect& e, float elapsed, unsigned seed) {
    std::vector<Particle> out;
    if (elapsed < 0) {
        return out;
    }
    float t0 = e.loop ? std::fmod(elapsed, e.duration) : elapsed;
    // Births: bursts, then the steady rate over the emission time.
    struct Birth {
        float time;
        unsigned index;
    };
    std::vector<Birth> births;
    // Runs on across bursts and steady births, so each birth has its own number to seed from.
    unsigned index = 0;
    for (const auto& b : e.bursts) {
        for (int k = 0; k < b.count; ++k) {
            births.push_back({b.time, index++});
        }
    }
    if (e.rate > 0) {
        // A duration of 1.5 at rate 10 gives 15 births, at 0, 0.1 and so on up to 1.4.
        int n = int(e.duration * e.rate);
        for (int k = 0; k < n; ++k) {
            births.push_back({float(k) / e.rate, index++});
        }
    }
    glm::vec3 dir = e.direction;
    // The helper axis must not be nearly parallel to dir, or the cross product shrinks towards
    // zero; a steep direction such as (0, 1, 0) therefore uses x instead of y.
    glm::vec3 side = std::abs(dir.y) < 0.9f ? glm::normalize(glm::cross(dir, glm::vec3(0, 1, 0)))
                                            : glm::normalize(glm::cross(dir, glm::vec3(1, 0, 0)));
    glm::vec3 other = glm::cross(dir, side);
    bool flat = e.uiSpace;  // UI effects stay in the screen's plane
    for (const Birth& b : births) {
        // A looping effect also shows the tail of the previous round.
        for (int round = 0; round < (e.loop ? 2 : 1); ++round) {
            // With a duration of 1 and 1.2 elapsed, t0 is 0.2: a birth at 0.9 has age -0.7 in this
            // round and is skipped, but 0.3 in the previous one.
            float age = t0 - b.time + (round == 1 ? e.duration : 0.0f);
            // Reseeded from the birth's number on every call, so a particle keeps its values from
            // frame to frame. The draws below must keep their order: one inserted early changes
            // all the later ones.
            Dice d{seed * 7919u + b.index * 104729u + 17u};
            float life = d.Range(e.lifeMin, e.lifeMax);
            if (age < 0 || age > life) {
                continue;
            }
            float speed = d.Range(e.speedMin, e.speedMax);
            float cone = glm::radians(e.spread) * std::sqrt(d.Next());
            float around = d.Range(0.0f, 6.2831853f);
            glm::vec3 v;
            if (flat) {
                // The angle lies evenly within spread on either side of the direction: straight up
                // with a spread of 30 gives 60 to 120 degrees.
                float a = std::atan2(dir.y, dir.x) + (d.Next() * 2 - 1) * glm::radians(e.spread);
                v = glm::vec3(std::cos(a), std::sin(a), 0) * speed;
            } else {
                v = (dir * std::cos(cone) +
                     (side * std::cos(around) + other * std::sin(around)) * std::sin(cone)) *
                    speed;
            }
            // The square root spreads the starting points evenly over the disc's area; without it
            // they would crowd at the centre.
            float ra = d.Range(0.0f, 6.2831853f), rr = e.emitRadius * std::sqrt(d.Next());
            glm::vec3 p0 = flat ? glm::vec3(std::cos(ra), std::sin(ra), 0) * rr
                                : (side * std::cos(ra) + other * std::sin(ra)) * rr;
            glm::vec3 p;
            if (e.drag > 0) {
                // Exact solution for a drag proportional to velocity, where speed settles towards
                // gravity / k. It divides by k, hence the separate branch for no drag.
                float k = e.drag, ek = std::exp(-k * age);
                p = p0 + (v - e.gravity / k) * (1 - ek) / k + e.gravity * age / k;
            } else {
                p = p0 + v * age + 0.5f * e.gravity * age * age;
            }
            float u = age / life;
            Particle part;
            part.position = p;
            // The size goes from sizeStart to full over the first fifth of life, while the sizeEnd
            // factor acts over all of it. With both at 0 and u = 0.1 the factors are 0.5 and 0.9,
            // so 0.45 of the drawn size.
            float grow = u < 0.2f ? e.sizeStart + (1 - e.sizeStart) * (u / 0.2f) : 1.0f;
            part.size = d.Range(e.sizeMin, e.sizeMax) * grow * (1 + (e.sizeEnd - 1) * u);
            float spin = d.Range(e.spinMin, e.spinMax);
            part.rotation = d.Range(0.0f, 360.0f) + spin * age;
            part.color = e.colors[size_t(d.Next() * float(e.colors.size())) % e.colors.size()];
            // Alpha falls in a straight line to 0 at the end of life: with fadeOut 0.3 and u =
            // 0.85 it is halved.
            if (e.fadeOut > 0 && u > 1 - e.fadeOut) {
                part.color.a *= (1 - u) / e.fadeOut;
            }
            part.flutter =
                e.shape == ParticleShape::Ribbon ? std::abs(std::cos(glm::radians(spin * age * 0.7f))) : 1;
            out.push_back(part);
        }
    }
    return out;
}

}  // namespace engine::render
