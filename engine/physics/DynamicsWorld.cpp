#include "engine/physics/DynamicsWorld.h"

namespace rt {

bool DynamicsWorld::Slides(const btRigidBody& body) const {
    const bool continuous = getDispatchInfo().m_useContinuous && body.getCcdSquareMotionThreshold() != 0.0f;
    return !continuous && body.getAngularFactor().isZero() && body.getAngularVelocity().isZero();
}

btTransform DynamicsWorld::SlidTo(const btRigidBody& body, btScalar timeStep) {
    const btTransform& now = body.getWorldTransform();
    return btTransform(now.getBasis(), now.getOrigin() + body.getLinearVelocity() * timeStep);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        if (!Slides(*body)) {
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
            continue;
        }
        // Without spin only the linear damping can change anything.
        if (body->getLinearDamping() != 0.0f) body->applyDamping(timeStep);
        body->setInterpolationWorldTransform(SlidTo(*body, timeStep));
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    // Only bodies that move continuously make predictive contacts.
    releasePredictiveContacts();
    others_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1.0f);
        if (!Slides(*body)) others_.push_back(body);
    }
    if (!others_.empty()) createPredictiveContactsInternal(others_.data(), static_cast<int>(others_.size()), timeStep);
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    // Speculative restitution works on every body after its move: Bullet's way alone.
    if (getApplySpeculativeContactRestitution()) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    others_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!Slides(*body)) {
            others_.push_back(body);
            continue;
        }
        body->setHitFraction(1.0f);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        // Its turn stays, so its inertia in the world does too.
        const btTransform moved = SlidTo(*body, timeStep);
        body->setWorldTransform(moved);
        body->setInterpolationWorldTransform(moved);
        body->setInterpolationLinearVelocity(body->getLinearVelocity());
        body->setInterpolationAngularVelocity(body->getAngularVelocity());
    }
    if (!others_.empty()) integrateTransformsInternal(others_.data(), static_cast<int>(others_.size()), timeStep);
}

}  // namespace rt
