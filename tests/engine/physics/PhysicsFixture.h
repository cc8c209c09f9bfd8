/*
 * Gives physics tests a runtime and a world that advance only when Step is called, with short
 * builders for objects, colliders and bodies. PhysicsFixture joins these helpers to a GoogleTest
 * fixture, so a test body can call them directly.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A world stepped by hand, the way the frame loop steps it.
struct PhysicsWorld {
    // Members are destroyed in reverse order, so the physics world goes before the runtime.
    rt::Runtime runtime;
    rt::Physics physics;

    // The order matters: step hooks run first, so the transforms they move are synced into the
    // world before it advances, and triggers are dispatched last, from the finished step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            runtime.lifecycle().RunPhysicsStep();
            physics.SyncTransforms();
            physics.Step(rt::Time::kFixedDeltaTime);
            physics.DispatchTriggers();
        }
    }

    static rt::GameObject* Make(const std::string& name, const glm::vec3& position, int layer = 0) {
        rt::GameObject* go = rt::GameObject::Create(name);
        go->transform().SetPosition(position);
        go->SetLayer(layer);
        return go;
    }
    static rt::BoxCollider* AddBox(rt::GameObject* go, const glm::vec3& size, bool trigger = false) {
        auto* box = go->AddComponent<rt::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static rt::SphereCollider* AddSphere(rt::GameObject* go, float radius, bool trigger = false) {
        auto* sphere = go->AddComponent<rt::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    static rt::Rigidbody* AddBody(rt::GameObject* go, bool kinematic = false, bool gravity = true) {
        // The body is added with its defaults and then configured, before any step has run on it.
        auto* body = go->AddComponent<rt::Rigidbody>();
        body->SetIsKinematic(kinematic);
        body->SetUseGravity(gravity);
        return body;
    }
};

struct PhysicsFixture : ::testing::Test, PhysicsWorld {};
