/*
 * Mirrors the game's bodies and colliders into a Box2D world and answers overlap and cast queries
 * from it. Add and Remove keep one record per object. Sync resolves which body owns each collider,
 * pushes changed poses and settings, rebuilds changed shapes, and applies mass and pushes last.
 * Step simulates, then writes poses and velocities back to the bodies that are not static.
 * Fixtures lead back to their collider's record through their user data, which the filter and the
 * queries read. Trigger pairs are found by testing fixtures here, not through Box2D's contacts.
 */
#include "engine/physics/internal/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/internal/FixtureQuery.h"
#include "engine/physics/internal/RayQuery.h"
#include "engine/physics/internal/ShapeBuilder.h"
#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Below this a pose or a shape point counts as unchanged (float noise of
// transforms read back through a parent chain).
constexpr float kPoseTolerance = 1e-5f;
constexpr float kShapeTolerance = 1e-4f;
constexpr float kPointQueryHalfSize = 1e-3f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

Vec2 Rotate(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDegToRad);
    float s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Rotations are compared as plain numbers, so 0 and 360 count as different poses, and so does any
// pose containing NaN.
bool SamePose(Vec2 position, float rotation, Vec2 otherPosition, float otherRotation) {
    return std::fabs(position.x - otherPosition.x) <= kPoseTolerance &&
           std::fabs(position.y - otherPosition.y) <= kPoseTolerance &&
           std::fabs(rotation - otherRotation) <= kPoseTolerance;
}

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    if (a.kind != b.kind || a.points.size() != b.points.size() ||
        std::fabs(a.radius - b.radius) > kShapeTolerance) {
        return false;
    }
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        if (Vec2::Distance(a.points[i], b.points[i]) > kShapeTolerance)
            return false;
    }
    return true;
}

// `next` is `built` with more points at its end: a line being drawn.
bool Extends(const ColliderShape& next, const ColliderShape& built) {
    // The radius has to match exactly, because fixtures already built are left as they are. Built
    // points A, B followed by A, B, C qualify; an equal number of points does not.
    if (next.kind != ColliderShape::Kind::Edges || built.kind != ColliderShape::Kind::Edges ||
        built.points.empty() || next.points.size() <= built.points.size() || next.radius != built.radius) {
        return false;
    }
    return std::equal(built.points.begin(), built.points.end(), next.points.begin(),
                      [](Vec2 a, Vec2 b) { return Vec2::Distance(a, b) <= kShapeTolerance; });
}

bool InMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

}  // namespace

b2Body* PhysicsScene::ColliderRecord::Body() const {
    return owner ? owner->body : ownBody;
}

PhysicsScene::PhysicsScene(const CollisionMatrix& matrix)
    : matrix_(matrix), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // Routes Box2D's pair filtering to ShouldCollide below, in place of its default category and
    // mask check.
    world_->SetContactFilter(this);
}

PhysicsScene::~PhysicsScene() = default;

void PhysicsScene::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
}
Vec2 PhysicsScene::Gravity() const {
    return FromB2(world_->GetGravity());
}

// ---------------------------------------------------------------- membership

void PhysicsScene::Add(Collider& collider) {
    if (Find(collider)) {
        return;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    Moved(*record);
    // Keeps colliders_ sorted by creation order, even when an older collider is enabled after
    // newer ones.
    auto at = std::upper_bound(
        colliders_.begin(), colliders_.end(), collider.CreationOrder(),
        [](std::uint64_t order, const auto& r) { return order < r->collider->CreationOrder(); });
    colliders_.insert(at, std::move(record));
    ownersChanged_ = true;
}

void PhysicsScene::Remove(Collider& collider) {
    ColliderRecord* record = Find(collider);
    if (!record) {
        return;
    }
    // Fixtures go first: they point back at the record, and DestroyFixtures tells the owner that
    // its mass has changed.
    DestroyFixtures(*record);
    if (record->ownBody) {
        world_->DestroyBody(record->ownBody);
    }
    // The memo is keyed by record addresses, so entries for this record are dropped before it is
    // freed.
    std::erase_if(touches_, [&](const auto& memo) {
        return memo.first.first == record || memo.first.second == record;
    });
    std::erase_if(colliders_, [&](const auto& r) { return r.get() == record; });
}

void PhysicsScene::Add(Rigidbody& body) {
    if (Find(&body)) {
        return;
    }
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &body;
    bodies_.push_back(std::move(record));
    ownersChanged_ = true;
}

void PhysicsScene::Remove(Rigidbody& body) {
    BodyRecord* record = Find(&body);
    if (!record) {
        return;
    }
    // The colliders stay registered but lose their fixtures and owner, and the next sync places
    // them on another body. This comes before DestroyBody, which frees the fixtures still on the
    // body and would leave dangling pointers in the records.
    for (auto& c : colliders_) {
        if (c->owner == record) {
            DestroyFixtures(*c);
            c->owner = nullptr;
            c->built = {};
            // The largest 64-bit value marks the shape as not built, so ShapeInputsChanged sees a
            // difference at the next sync.
            c->builtVersion = ~std::uint64_t{0};
        }
    }
    if (record->body) {
        world_->DestroyBody(record->body);
    }
    std::erase_if(bodies_, [&](const auto& r) { return r.get() == record; });
    ownersChanged_ = true;
}

// ---------------------------------------------------------------- sync

void PhysicsScene::Sync() {
    if (world_->IsLocked()) {
        return;  // never inside Box2D's own step; changes wait for the next sync
    }
    if (ownersChanged_) {
        ResolveOwners();
    }
    // Bodies come first, since colliders attach their fixtures to the owner's Box2D body. Rebuilt
    // shapes flag their owner's mass, which the last loop then recomputes.
    for (auto& b : bodies_) SyncBody(*b);
    for (auto& c : colliders_) SyncCollider(*c);
    for (auto& b : bodies_) {
        if (b->massChanged)
            ApplyMass(*b);
        ApplyPushes(*b);  // after the mass: Box2D scales impulses by it
    }
}

void PhysicsScene::ResolveOwners() {
    ownersChanged_ = false;
    for (auto& c : colliders_) {
        // Null when there is no attached Rigidbody or it is not registered here; the collider then
        // stands on a static body of its own.
        BodyRecord* owner = Find(c->collider->AttachedRigidbody());
        if (owner == c->owner) {
            continue;
        }
        // Done while c->owner is still the old one, so the body losing the fixtures gets its mass
        // recomputed.
        DestroyFixtures(*c);
        if (owner && c->ownBody) {
            world_->DestroyBody(c->ownBody);
            c->ownBody = nullptr;
        }
        c->owner = owner;
        Moved(*c);
        c->built = {};
        c->builtVersion = ~std::uint64_t{0};
    }
}

b2Body* PhysicsScene::CreateBody(BodyType type, Pose pose) {
    b2BodyDef def;
    def.type = ToB2(type);
    def.position = ToB2(pose.position);
    def.angle = pose.rotation * kDegToRad;
    def.gravityScale = 0.0f;
    return world_->CreateBody(&def);
}

void PhysicsScene::SyncBody(BodyRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    const Transform& t = rb.GetTransform();
    Pose now{t.Position(), t.Rotation()};
    if (!record.body) {
        record.body = CreateBody(rb.type_, now);
        record.pose = now;
        // Makes ApplySettings push type, gravity scale, mass and velocity to the new body, even
        // when a body is enabled again with nothing changed.
        rb.settingsChanged_ = true;
    } else if (!SamePose(now.position, now.rotation, record.pose.position, record.pose.rotation)) {
        // record.pose is the last pose both sides agreed on, so a difference means the transform
        // was moved from outside; simulated moves were already written back by PullBack.
        record.body->SetTransform(ToB2(now.position), now.rotation * kDegToRad);
        // SetTransform leaves a sleeping body asleep, so it is woken to react at its new place.
        record.body->SetAwake(true);
        record.pose = now;
    }
    ApplySettings(record);
}

void PhysicsScene::ApplySettings(BodyRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    b2Body& body = *record.body;
    if (rb.settingsChanged_) {
        body.SetType(ToB2(rb.type_));
        body.SetGravityScale(rb.gravityScale_);
        record.massChanged = true;
        rb.settingsChanged_ = false;
        rb.velocityWritten_ = true;  // a type change resets Box2D's velocity
    }
    // Both velocities are written together. PullBack refreshes the stored values of moving bodies
    // after a step, so the one the game did not set keeps its simulated value.
    if (rb.velocityWritten_) {
        body.SetLinearVelocity(ToB2(rb.velocity_));
        body.SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
        rb.velocityWritten_ = false;
    }
}

// Pushes are cleared as they are handed over, so several syncs before one step (queries sync too)
// do not apply them twice. Box2D ignores them on bodies that are not dynamic, where they are
// simply dropped.
void PhysicsScene::ApplyPushes(BodyRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    b2Body& body = *record.body;
    if (rb.pendingImpulse_.SqrLength() > 0) {
        body.ApplyLinearImpulseToCenter(ToB2(rb.pendingImpulse_), true);
        rb.pendingImpulse_ = {};
    }
    if (rb.pendingForce_.SqrLength() > 0) {
        body.ApplyForceToCenter(ToB2(rb.pendingForce_), true);
        rb.pendingForce_ = {};
    }
}

void PhysicsScene::ApplyMass(BodyRecord& record) {
    record.massChanged = false;
    b2Body& body = *record.body;
    if (body.GetType() != b2_dynamicBody) {
        return;
    }
    body.ResetMassData();
    b2MassData mass;
    body.GetMassData(&mass);
    // Keep the shapes' centre and spread, at the mass the game asked for.
    float wanted = record.rigidbody->mass_;
    // Inertia scales with the mass: shapes weighing 4 with inertia 2, at a wanted mass of 6, give
    // 2 * 1.5 = 3. Shapes that weigh nothing get inertia 0 instead of a division by zero.
    mass.I = mass.mass > 0 ? mass.I * (wanted / mass.mass) : 0.0f;
    mass.mass = wanted;
    body.SetMassData(&mass);
}

void PhysicsScene::SyncCollider(ColliderRecord& record) {
    if (!record.owner) {
        const Transform& t = record.collider->GetTransform();
        Pose now{t.Position(), t.Rotation()};
        if (!record.ownBody) {
            record.ownBody = CreateBody(BodyType::Static, now);
            record.ownPose = now;
            Moved(record);
        } else if (!SamePose(now.position, now.rotation, record.ownPose.position, record.ownPose.rotation)) {
            record.ownBody->SetTransform(ToB2(now.position), now.rotation * kDegToRad);
            record.ownPose = now;
            Moved(record);
        }
    }
    bool trigger = record.collider->IsTrigger();
    if (!ShapeInputsChanged(record, trigger)) {
        return;
    }
    ReportShapeError(record);
    ColliderShape shape = ShapeInBody(record);
    // Changed inputs may still give the same outline, such as points set again to equal values;
    // the fixtures are then kept.
    if (trigger != record.builtTrigger || !SameShape(shape, record.built)) {
        Rebuild(record, std::move(shape), trigger);
    }
}

// Compares what the built shape depends on with the values noted last time, then notes the new
// version, scale and place. A second call without a rebuild therefore reports no change, unless
// the trigger flag still differs, since only Rebuild updates that one.
bool PhysicsScene::ShapeInputsChanged(ColliderRecord& record, bool trigger) const {
    const Transform& own = record.collider->GetTransform();
    Vec2 scale = own.LossyScale();
    Pose place;
    if (record.owner && &record.owner->rigidbody->Object() != &record.collider->Object()) {
        const Transform& frame = record.owner->rigidbody->GetTransform();
        // With the body at (5, 0) turned by 90 degrees and the collider at (5, 2), the place is
        // (2, 0).
        place = {Rotate(own.Position() - frame.Position(), -frame.Rotation()),
                 own.Rotation() - frame.Rotation()};
    }
    bool same =
        record.collider->ShapeVersion() == record.builtVersion && trigger == record.builtTrigger &&
        SamePose(scale, 0, record.builtScale, 0) &&
        SamePose(place.position, place.rotation, record.builtPlace.position, record.builtPlace.rotation);
    record.builtVersion = record.collider->ShapeVersion();
    record.builtScale = scale;
    record.builtPlace = place;
    return !same;
}

// Logs only when the error text changes, so a bad shape does not fill the log at every rebuild
// check. A valid shape clears the text, and the same error can then be logged again.
void PhysicsScene::ReportShapeError(ColliderRecord& record) {
    std::string error = record.collider->ShapeError();
    if (error == record.reportedError) {
        return;
    }
    record.reportedError = error;
    if (!error.empty()) {
        Log::Error(std::string(record.collider->TypeName()) + " on \"" + record.collider->Object().Name() +
                   "\": " + error + "; it has no shape until fixed");
    }
}

ColliderShape PhysicsScene::ShapeInBody(const ColliderRecord& record) const {
    const Transform& own = record.collider->GetTransform();
    const Transform& frame = record.owner ? record.owner->rigidbody->GetTransform() : own;
    Vec2 origin = frame.Position();
    float rotation = frame.Rotation();
    ColliderShape shape = record.collider->LocalShape();
    for (Vec2& p : shape.points) {
        // Points go to world space through the collider's own transform and then into the body's
        // frame. A Box2D body has no scale, so the scale ends up in the points.
        p = Rotate(own.TransformPoint(p) - origin, -rotation);
    }
    Vec2 scale = own.LossyScale();
    // One radius cannot follow two different scales, so the larger one counts: scale (2, -3) turns
    // radius 0.5 into 1.5.
    shape.radius *= std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

void PhysicsScene::Rebuild(ColliderRecord& record, ColliderShape shape, bool trigger) {
    b2Body* body = record.Body();
    b2FixtureDef def;
    def.isSensor = trigger;
    // Only gives the shapes their centre and relative spread; ApplyMass scales the total to the
    // mass the Rigidbody asks for.
    def.density = 1.0f;
    def.friction = 0.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    // A line that only gained points keeps its fixtures and gets new segments at its end, which
    // saves rebuilding all of it for each added point.
    bool grows = body && trigger == record.builtTrigger && Extends(shape, record.built);
    if (grows) {
        // Continues from the end of the last edge fixture, so the new segments join it; with no
        // fixtures yet it starts at the first built point.
        Vec2 from = record.built.points.front();
        if (!record.fixtures.empty()) {
            from = FromB2(static_cast<b2EdgeShape*>(record.fixtures.back()->GetShape())->m_vertex2);
        }
        ShapeBuilder::ExtendEdges(*body, shape, record.built.points.size(), from, def, record.fixtures);
    } else {
        DestroyFixtures(record);
        if (body)
            record.fixtures = ShapeBuilder::Build(*body, shape, def);
    }
    record.built = std::move(shape);
    record.builtTrigger = trigger;
    Moved(record);
    if (record.owner) {
        record.owner->massChanged = true;
    }
}

void PhysicsScene::DestroyFixtures(ColliderRecord& record) {
    Moved(record);
    for (b2Fixture* f : record.fixtures) {
        f->GetBody()->DestroyFixture(f);
    }
    if (!record.fixtures.empty() && record.owner) {
        record.owner->massChanged = true;
    }
    record.fixtures.clear();
}

// ---------------------------------------------------------------- step

void PhysicsScene::Step(float deltaTime) {
    if (bodies_.empty()) {
        // Static bodies alone: a step would move nothing and start no
        // contact (two static bodies never collide), only take in the
        // shapes moved since the last one, so a body arriving later meets
        // the same broad phase. That part alone, without the step's timers.
        const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
        return;
    }
    world_->Step(deltaTime, kVelocityIterations, kPositionIterations);
    for (auto& b : bodies_) {
        if (b->body && b->body->GetType() != b2_staticBody)
            PullBack(*b);
    }
}

void PhysicsScene::PullBack(BodyRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    b2Body& body = *record.body;
    Vec2 position = FromB2(body.GetPosition());
    float rotation = body.GetAngle() / kDegToRad;
    if (!SamePose(position, rotation, record.pose.position, record.pose.rotation)) {
        Transform& t = rb.GetTransform();
        t.SetPosition(position);
        t.SetRotation(rotation);
        // Reads the pose back from the transform instead of keeping Box2D's numbers, because a
        // parent chain may return slightly different ones and the next Sync would take that for a
        // move by the game.
        record.pose = {t.Position(), t.Rotation()};
    }
    // Written straight to the members, not through SetVelocity, so velocityWritten_ stays clear
    // and the next Sync does not push the value back.
    rb.velocity_ = FromB2(body.GetLinearVelocity());
    rb.angularVelocity_ = body.GetAngularVelocity() / kDegToRad;
}

bool PhysicsScene::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Triggers are decided by FindTriggerOverlaps; Box2D handles solids only.
    if (a->IsSensor() || b->IsSensor()) {
        return false;
    }
    auto* ra = reinterpret_cast<ColliderRecord*>(a->GetUserData().pointer);
    auto* rb = reinterpret_cast<ColliderRecord*>(b->GetUserData().pointer);
    return matrix_.Interacts(ra->collider->Layer(), rb->collider->Layer());
}

// ---------------------------------------------------------------- triggers and queries

bool PhysicsScene::IsLive(const ColliderRecord& record) const {
    // An object waiting to be destroyed can still have its record, so triggers and queries skip it
    // here. The fixture check also protects BoxOf, which reads the first fixture without looking.
    const Collider& c = *record.collider;
    return !record.fixtures.empty() && !c.Object().IsDestroyRequested() && c.IsActiveAndEnabled();
}

bool PhysicsScene::SameBody(const ColliderRecord& a, const ColliderRecord& b) const {
    // Colliders without a Rigidbody on one object count as one static body.
    return a.owner || b.owner ? a.owner == b.owner : &a.collider->Object() == &b.collider->Object();
}

// Gives the record a number not used before, so a touch answer stored under the old number no
// longer matches.
void PhysicsScene::Moved(ColliderRecord& record) {
    record.placed = ++lastPlaced_;
}

// Most pairs a trigger meets stand still between steps (a toilet beside the
// area its character is pressed in): their answer is kept while neither
// moves. A collider on a Rigidbody may be moved by Box2D itself, so it is
// tested every step.
bool PhysicsScene::TouchingNow(const ColliderRecord& a, const ColliderRecord& b) const {
    if (a.owner || b.owner)
        return Touching(a, b);
    TouchMemo& memo = touches_[{&a, &b}];
    if (memo.a != a.placed || memo.b != b.placed)
        memo = {a.placed, b.placed, Touching(a, b)};
    return memo.touching;
}

bool PhysicsScene::Touching(const ColliderRecord& a, const ColliderRecord& b) const {
    // The cheap box test comes before the exact shape test. Child index 0 is enough for circles,
    // polygons and single edges, which have one child each; a chain shape would need a loop over
    // its children.
    for (b2Fixture* fa : a.fixtures) {
        for (b2Fixture* fb : b.fixtures) {
            if (b2TestOverlap(fa->GetAABB(0), fb->GetAABB(0)) &&
                b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                              fb->GetBody()->GetTransform())) {
                return true;
            }
        }
    }
    return false;
}

b2AABB PhysicsScene::BoxOf(const ColliderRecord& record) {
    b2AABB box = record.fixtures.front()->GetAABB(0);
    for (b2Fixture* f : record.fixtures) box.Combine(f->GetAABB(0));
    return box;
}

// Every live collider is a candidate whose box meets the trigger's: a pair
// that touches has two fixture boxes that meet, so none is missed.
void PhysicsScene::OverlapsOf(const LiveCollider& trigger, std::vector<TriggerTracker::Overlap>& out) const {
    const Collider& self = *trigger.record->collider;
    for (const LiveCollider& candidate : live_) {
        if (!(trigger.anywhere || candidate.anywhere || b2TestOverlap(trigger.box, candidate.box)))
            continue;
        // Two triggers find each other: the older one reports the pair.
        const bool reportedByOther = candidate.trigger && candidate.order < trigger.order;
        const ColliderRecord* other = candidate.record;
        // Cheap rejections come first and the shape test last. For two triggers with creation
        // orders 3 and 7, the pass for 7 skips the pair because the pass for 3 handles it.
        if (other == trigger.record || reportedByOther || SameBody(*trigger.record, *other) ||
            !matrix_.Interacts(self.Layer(), other->collider->Layer()) ||
            !TouchingNow(*trigger.record, *other)) {
            continue;
        }
        const bool selfFirst = trigger.order < candidate.order;
        out.emplace_back(selfFirst ? trigger.record->collider : other->collider,
                         selfFirst ? other->collider : trigger.record->collider);
    }
}

void PhysicsScene::FindTriggerOverlaps(std::vector<TriggerTracker::Overlap>& overlaps) const {
    live_.clear();
    for (const auto& c : colliders_) {
        if (!IsLive(*c))
            continue;
        const b2AABB box = BoxOf(*c);
        // A shape gone to NaN or infinity is tested against everything.
        const bool anywhere = !std::isfinite(box.lowerBound.x) || !std::isfinite(box.lowerBound.y) ||
                              !std::isfinite(box.upperBound.x) || !std::isfinite(box.upperBound.y);
        live_.push_back({c.get(), box, c->collider->CreationOrder(), c->builtTrigger, anywhere});
    }
    overlaps.clear();
    for (const LiveCollider& c : live_) {
        if (c.trigger)
            OverlapsOf(c, overlaps);
    }
    // Pairs arrive by trigger, not by their older member: trigger 3 may add (3, 4) before trigger
    // 5 adds (2, 5), so they are put in order here.
    std::sort(overlaps.begin(), overlaps.end(), [](const auto& x, const auto& y) {
        return std::make_pair(x.first->CreationOrder(), x.second->CreationOrder()) <
               std::make_pair(y.first->CreationOrder(), y.second->CreationOrder());
    });
}

std::vector<Collider*> PhysicsScene::CollidersAt(Vec2 point, std::uint32_t layerMask) const {
    std::vector<const ColliderRecord*> found;
    b2Vec2 p = ToB2(point);
    FixtureQuery visit([&](b2Fixture* f) {
        auto* r = reinterpret_cast<const ColliderRecord*>(f->GetUserData().pointer);
        // The box query only yields candidates and TestPoint decides; Box2D's edges answer no to
        // it.
        if (InMask(layerMask, r->collider->Layer()) && IsLive(*r) && f->TestPoint(p))
            found.push_back(r);
        return true;
    });
    b2AABB box;
    box.lowerBound = p - b2Vec2(kPointQueryHalfSize, kPointQueryHalfSize);
    box.upperBound = p + b2Vec2(kPointQueryHalfSize, kPointQueryHalfSize);
    world_->QueryAABB(&visit, box);

    std::vector<Collider*> colliders;
    for (const ColliderRecord* r : found) colliders.push_back(r->collider);
    // A collider with several fixtures can be found once per fixture; sorting brings the repeats
    // together for unique to drop.
    std::sort(colliders.begin(), colliders.end(),
              [](Collider* a, Collider* b) { return a->CreationOrder() < b->CreationOrder(); });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
    return colliders;
}

std::vector<Collider*> PhysicsScene::CollidersInCircle(Vec2 center, float radius,
                                                       std::uint32_t layerMask) const {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Collider*> found;
    FixtureQuery visit([&](b2Fixture* f) {
        auto* r = reinterpret_cast<const ColliderRecord*>(f->GetUserData().pointer);
        if (InMask(layerMask, r->collider->Layer()) && IsLive(*r) &&
            b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) {
            found.push_back(r->collider);
        }
        return true;
    });
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    world_->QueryAABB(&visit, box);
    std::sort(found.begin(), found.end(),
              [](Collider* a, Collider* b) { return a->CreationOrder() < b->CreationOrder(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

RaycastHit PhysicsScene::PointHit(Vec2 point, std::uint32_t layerMask) const {
    std::vector<Collider*> at = CollidersAt(point, layerMask);
    return at.empty() ? RaycastHit{} : RaycastHit{at.front(), point, {}, 0.0f, 0.0f};
}

RaycastHit PhysicsScene::Cast(Vec2 from, Vec2 to, std::uint32_t layerMask) const {
    float length = Vec2::Distance(from, to);
    if (length < 1e-6f) {
        return PointHit(from, layerMask);  // a cast without length asks what lies at the point
    }
    RaycastHit best;
    // Above any real fraction (0 to 1), so the first accepted hit wins and best.collider is set
    // before the tie check reads it.
    best.fraction = 2.0f;
    RayQuery visit([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
        auto* r = reinterpret_cast<const ColliderRecord*>(f->GetUserData().pointer);
        if (!InMask(layerMask, r->collider->Layer()) || !IsLive(*r)) {
            // Tells Box2D to ignore this fixture and carry on with the ray unchanged.
            return -1.0f;
        }
        // Hits at the same fraction go to the older collider, so the order in which Box2D reports
        // them does not matter.
        bool closer =
            fraction < best.fraction ||
            (fraction == best.fraction && r->collider->CreationOrder() < best.collider->CreationOrder());
        if (closer) {
            // A fraction of 0.25 on a cast 8 units long gives a distance of 2.
            best = {r->collider, FromB2(point), FromB2(normal), fraction, fraction * length};
        }
        // Shortens the ray to this hit, so Box2D can pass over anything farther away.
        return fraction;
    });
    world_->RayCast(&visit, ToB2(from), ToB2(to));
    return best.collider ? best : RaycastHit{};
}

// ---------------------------------------------------------------- lookup

PhysicsScene::ColliderRecord* PhysicsScene::Find(const Collider& collider) const {
    for (const auto& r : colliders_) {
        if (r->collider == &collider)
            return r.get();
    }
    return nullptr;
}

// Null in gives null out, so ResolveOwners can pass on what AttachedRigidbody returns without
// checking it.
PhysicsScene::BodyRecord* PhysicsScene::Find(const Rigidbody* body) const {
    if (!body) {
        return nullptr;
    }
    for (const auto& r : bodies_) {
        if (r->rigidbody == body)
            return r.get();
    }
    return nullptr;
}

}  // namespace engine
