/*
 * Publishes the one current runtime for as long as it lives.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Time.h"

#include <cassert>

namespace rt {

Runtime::Runtime() {
    assert(current_ == nullptr && "one runtime at a time");
    current_ = this;
    Time::Reset();
}

Runtime::~Runtime() {
    // Must precede clearing current_, since the teardown calls Get().
    scenes_.UnloadAll();
    current_ = nullptr;
}

Runtime& Runtime::Get() {
    assert(current_ && "no runtime");
    return *current_;
}

}  // namespace rt
