/*
 * Derives world placement from position, rotation and scale stored relative to the parent. The
 * getters for world values walk parent_ up to the root on each call and nothing is cached, so a
 * change to an ancestor shows at once. World setters convert into the parent's space and store the
 * local value. Points go through the full matrices, while directions use the quaternion chain
 * alone. SetParent updates parent_ and children_ together and refuses cycles, because the upward
 * walks would never end in one.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

float Wrap360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) {
        d += 360.0;
    }
    // Rounding can land exactly on 360 after the shift.
    if (d >= 360.0) {
        d -= 360.0;
    }
    return static_cast<float>(d);
}

glm::vec3 SafeNormalize(const glm::vec3& v) {
    float len = glm::length(v);
    return len > 1e-12f ? v / len : glm::vec3(0.0f);
}

}  // namespace

glm::quat Transform::Euler(const glm::vec3& degrees) {
    glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1.0f, 0.0f, 0.0f));
    glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0.0f, 1.0f, 0.0f));
    glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0.0f, 0.0f, 1.0f));
    // The rightmost factor acts first on a vector. ToEuler's formulas assume exactly this order,
    // so the two must change together.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // R = Ry(a) Rx(b) Rz(c); with R(r, c) the element in row r, column c:
    // R(1,2) = -sin b, R(0,2) = sin a cos b, R(2,2) = cos a cos b,
    // R(1,0) = cos b sin c, R(1,1) = cos b cos c.
    glm::dmat3 m = glm::mat3_cast(glm::dquat(glm::normalize(q)));
    auto r = [&m](int row, int col) { return m[col][row]; };
    // Rounding can push the element slightly past 1, where asin would return NaN.
    double sb = std::clamp(-r(1, 2), -1.0, 1.0);
    double b = std::asin(sb);
    double a = 0.0;
    double c = 0.0;
    // Near 90 degrees cos b approaches zero and both arguments of each atan2 shrink with it, so y
    // and z can no longer be told apart. The limit lies at about 89.97 degrees.
    if (std::abs(sb) < 0.9999999) {
        a = std::atan2(r(0, 2), r(2, 2));
        c = std::atan2(r(1, 0), r(1, 1));
    } else {
        // Looking straight up or down: z and y turn about the same axis; put it all on y.
        a = std::atan2(-r(2, 0), r(0, 0));
    }
    // asin confines x to -90..90 before wrapping, so the result may differ from the angles given
    // to Euler yet mean the same rotation: (100, 0, 0) comes back as about (80, 180, 180).
    return {Wrap360(glm::degrees(b)), Wrap360(glm::degrees(a)), Wrap360(glm::degrees(c))};
}

// Repeated products in Rotate drift away from unit length, and the matrix conversion needs a unit
// quaternion to give a pure rotation.
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = Euler(degrees);
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 m = LocalMatrix();
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        // Ancestors multiply on the left, so the product grows from L to P * L to G * P * L.
        m = p->LocalMatrix() * m;
    }
    return m;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    // localPosition_ is already in parent space, so the parent's matrix is the right one. An
    // unrotated parent at x 10 with scale 2 puts a local x of 1 at 12.
    return glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    if (parent_ == nullptr) {
        localPosition_ = world;
        return;
    }
    localPosition_ = glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::quat Transform::Rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        q = p->localRotation_ * q;
    }
    return glm::normalize(q);
}

void Transform::SetRotation(const glm::quat& world) {
    glm::quat q = glm::normalize(world);
    // Solves parent * local = world for local, which puts the parent's inverse on the left.
    localRotation_ = parent_ == nullptr ? q : glm::normalize(glm::inverse(parent_->Rotation()) * q);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        s *= p->localScale_;
    }
    return s;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    glm::vec3 n = SafeNormalize(axis);
    if (n == glm::vec3(0.0f)) {
        return;
    }
    glm::quat turn = glm::angleAxis(glm::radians(degrees), n);
    if (space == Space::Self) {
        // On the right the turn acts before the existing rotation, hence about the object's own
        // axes. On the left, as in the other branch, it acts afterwards, about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat turn = Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::vec3 n = SafeNormalize(axis);
    if (n == glm::vec3(0.0f)) {
        return;
    }
    glm::quat turn = glm::angleAxis(glm::radians(degrees), n);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 forward = SafeNormalize(target - Position());
    if (forward == glm::vec3(0.0f)) {
        return;
    }
    // With y up and z forward this gives +x. Its length shrinks to zero as the two directions line
    // up, and a zero worldUp ends in the fallback too.
    glm::vec3 right = glm::cross(worldUp, forward);
    if (glm::length(right) < 1e-6f) {
        // Looking along the up axis: any right vector at a right angle will do.
        right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), forward);
        if (glm::length(right) < 1e-6f) {
            right = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), forward);
        }
    }
    right = glm::normalize(right);
    glm::vec3 up = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

// The walk starts at this object, so a transform counts as its own child; SetParent relies on that
// to refuse itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

void Transform::DetachChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Transform::SetParent: " + owner_->Name() +
                   " cannot become a child of itself or its descendant");
        return;
    }
    // Read before the links change, because these getters walk the old parent chain.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    if (parent_ != nullptr) {
        parent_->DetachChild(this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (!worldPositionStays) {
        return;
    }
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = parent_ != nullptr ? parent_->LossyScale() : glm::vec3(1.0f);
    for (int i = 0; i < 3; ++i) {
        // A world scale of 6 under a parent scale of 2 becomes 3. An axis the parent flattens to
        // zero cannot be divided out and takes the world value.
        localScale_[i] = std::abs(parentScale[i]) > 1e-12f ? worldScale[i] / parentScale[i] : worldScale[i];
    }
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child of that name wins and the walk does not back up: if only a second A
        // holds B, "A/B" gives nullptr.
        for (Transform* child : at->children_) {
            if (child->owner_->Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // The path was not empty, so at now points to an entry of children_, which holds non-const
    // pointers.
    return const_cast<Transform*>(at);
}

}  // namespace engine
