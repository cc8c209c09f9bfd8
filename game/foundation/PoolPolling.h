#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"

#include <cstddef>
#include <memory>
#include <vector>

// A small pool of components that give themselves back by going idle (an
// audio source that stopped playing). Handed-out components are checked
// for idleness at most once per frame, on the first Get of the frame, so a
// component that goes idle later in the frame is reused from the next one.
// Nothing is allocated once the pool has grown to the most components in
// use at one time. T is a component type; clones are made from a template
// whose root carries one.
template <class T>
class PoolPolling {
public:
    explicit PoolPolling(const rt::Prefab* templatePrefab, rt::Transform* parent = nullptr)
        : prefab(templatePrefab), parent_(parent) {}
    virtual ~PoolPolling() = default;
    PoolPolling(const PoolPolling&) = delete;
    PoolPolling& operator=(const PoolPolling&) = delete;

    // An idle component (or a new clone when all are busy), activated.
    T* Get();
    // Takes back every handed-out component that is no longer active.
    void CheckInUse();

    const rt::Prefab* prefab;  // the template
    int lastCheckFrame = -1;

protected:
    // Whether a handed-out component is still busy.
    virtual bool IsActive(T* component) = 0;

    struct Node {
        rt::Ref<T> component;
        Node* previous = nullptr;
        Node* next = nullptr;
    };

    // Idle components, first in first out, in a ring that only grows.
    class Queue {
    public:
        bool empty() const { return count_ == 0; }
        std::size_t size() const { return count_; }
        void Push(T* component) {
            if (count_ == ring_.size()) Grow();
            ring_[(head_ + count_) % ring_.size()] = component;
            ++count_;
        }
        T* Pop() {
            T* component = ring_[head_].get();
            ring_[head_].reset();
            head_ = (head_ + 1) % ring_.size();
            --count_;
            return component;
        }

    private:
        void Grow() {
            std::vector<rt::Ref<T>> bigger(ring_.empty() ? 4 : ring_.size() * 2);
            for (std::size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
            ring_ = std::move(bigger);
            head_ = 0;
        }
        std::vector<rt::Ref<T>> ring_;
        std::size_t head_ = 0;
        std::size_t count_ = 0;
    };

    Queue pool;                  // idle
    Node* inuse = nullptr;       // handed out, oldest first
    Node* inuseLast = nullptr;
    std::vector<Node*> nodePool; // spare list nodes

private:
    T* CreateClone();
    void Unlink(Node* node);

    rt::Ref<rt::Transform> parent_;
    std::vector<std::unique_ptr<Node>> nodes_;  // owns every node
};

template <class T>
T* PoolPolling<T>::Get() {
    const int frame = static_cast<int>(rt::Time::frameCount());
    if (lastCheckFrame != frame) {
        lastCheckFrame = frame;
        CheckInUse();
    }
    T* component = nullptr;
    while (!component && !pool.empty()) component = pool.Pop();  // skips destroyed ones
    if (!component) component = CreateClone();
    if (!component) return nullptr;

    Node* node;
    if (nodePool.empty()) {
        nodes_.push_back(std::make_unique<Node>());
        node = nodes_.back().get();
    } else {
        node = nodePool.back();
        nodePool.pop_back();
    }
    node->component = component;
    node->previous = inuseLast;
    node->next = nullptr;
    (inuseLast ? inuseLast->next : inuse) = node;
    inuseLast = node;

    component->gameObject().SetActive(true);
    return component;
}

template <class T>
void PoolPolling<T>::CheckInUse() {
    for (Node* node = inuse; node;) {
        Node* next = node->next;
        T* component = node->component.get();
        if (!component || !IsActive(component)) {
            if (component) {
                component->gameObject().SetActive(false);
                pool.Push(component);
            }
            Unlink(node);
        }
        node = next;
    }
}

template <class T>
void PoolPolling<T>::Unlink(Node* node) {
    (node->previous ? node->previous->next : inuse) = node->next;
    (node->next ? node->next->previous : inuseLast) = node->previous;
    node->component.reset();
    node->previous = node->next = nullptr;
    nodePool.push_back(node);
}

template <class T>
T* PoolPolling<T>::CreateClone() {
    if (!prefab) return nullptr;
    rt::GameObject* clone = prefab->Instantiate(parent_.get());
    T* component = clone ? clone->GetComponent<T>() : nullptr;
    if (!component) rt::Log::Error("PoolPolling: the template {} has no component to pool", prefab->name());
    return component;
}
