#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/TriggerTracker.h"

namespace engine {

class Collider;
class CollisionMatrix;

// The Box2D side of the physics system: one b2World, a body per Rigidbody, a
// static body per collider without one, fixtures rebuilt whenever a shape,
// its scale or its place on the body changes. Box2D only simulates (dynamic
// bodies, solid contacts); trigger overlaps and queries are decided here for
// every body type, since Box2D pairs only dynamic bodies.
class PhysicsScene : private b2ContactFilter {
public:
    explicit PhysicsScene(const CollisionMatrix& matrix);
    ~PhysicsScene() override;
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }

    // Pushes moved transforms and changed shapes and settings into Box2D.
    void Sync();
    // Steps Box2D and writes dynamic and moving kinematic bodies back.
    void Step(float deltaTime);

    // Into `overlaps`, sorted like TriggerTracker::Update wants them.
    void FindTriggerOverlaps(std::vector<TriggerTracker::Overlap>& overlaps) const;
    // In creation order.
    std::vector<Collider*> CollidersAt(Vec2 point, std::uint32_t layerMask) const;
    std::vector<Collider*> CollidersInCircle(Vec2 center, float radius, std::uint32_t layerMask) const;
    RaycastHit Cast(Vec2 from, Vec2 to, std::uint32_t layerMask) const;

private:
    struct Pose {
        Vec2 position;
        float rotation = 0.0f;  // degrees
    };
    struct BodyRecord {
        Rigidbody* rigidbody = nullptr;
        b2Body* body = nullptr;
        Pose pose;  // the transform's pose when the body was last placed or written back
        bool massChanged = true;
    };
    struct ColliderRecord {
        Collider* collider = nullptr;
        BodyRecord* owner = nullptr;
        b2Body* ownBody = nullptr;  // static body of a collider without a Rigidbody
        Pose ownPose;
        std::vector<b2Fixture*> fixtures;
        ColliderShape built;  // in the body's frame, as the fixtures hold it
        bool builtTrigger = false;
        // What `built` was made from: skip rebuilding while these hold.
        std::uint64_t builtVersion = ~std::uint64_t{0};
        Vec2 builtScale;
        Pose builtPlace;  // the collider's pose in its body's frame
        std::string reportedError;
        // Renewed whenever its own body moves or its fixtures change.
        std::uint64_t placed = 0;

        b2Body* Body() const;
    };

    // Whether two colliders touched when each was last placed.
    struct TouchMemo {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        bool touching = false;
    };
    // A collider taking part in this step's trigger search, with the box
    // around all its fixtures.
    struct LiveCollider {
        const ColliderRecord* record = nullptr;
        b2AABB box;
        std::uint64_t order = 0;  // the collider's creation order
        bool trigger = false;
        bool anywhere = false;  // its box is not finite
    };

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void ResolveOwners();
    void SyncBody(BodyRecord& record);
    void ApplySettings(BodyRecord& record);
    void ApplyMass(BodyRecord& record);
    void ApplyPushes(BodyRecord& record);
    void SyncCollider(ColliderRecord& record);
    void ReportShapeError(ColliderRecord& record);
    ColliderShape ShapeInBody(const ColliderRecord& record) const;
    bool ShapeInputsChanged(ColliderRecord& record, bool trigger) const;
    void Rebuild(ColliderRecord& record, ColliderShape shape, bool trigger);
    void DestroyFixtures(ColliderRecord& record);
    void PullBack(BodyRecord& record);
    b2Body* CreateBody(BodyType type, Pose pose);

    bool IsLive(const ColliderRecord& record) const;
    bool SameBody(const ColliderRecord& a, const ColliderRecord& b) const;
    void Moved(ColliderRecord& record);
    bool TouchingNow(const ColliderRecord& a, const ColliderRecord& b) const;
    bool Touching(const ColliderRecord& a, const ColliderRecord& b) const;
    static b2AABB BoxOf(const ColliderRecord& record);
    void OverlapsOf(const LiveCollider& trigger, std::vector<TriggerTracker::Overlap>& out) const;
    RaycastHit PointHit(Vec2 point, std::uint32_t layerMask) const;
    ColliderRecord* Find(const Collider& collider) const;
    BodyRecord* Find(const Rigidbody* body) const;

    const CollisionMatrix& matrix_;
    std::unique_ptr<b2World> world_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // creation order
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    mutable std::vector<LiveCollider> live_;  // scratch of FindTriggerOverlaps
    mutable std::map<std::pair<const ColliderRecord*, const ColliderRecord*>, TouchMemo> touches_;
    std::uint64_t lastPlaced_ = 0;
    bool ownersChanged_ = false;
};

}  // namespace engine
