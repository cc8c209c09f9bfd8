#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace rt {

// Why an operation failed, in words for the log or the player.
struct Failure {
    std::string message;
};

// What an operation that can fail for reasons outside the program gives back
// (a file, a device, the save, input from outside): its value, or the Failure
// that says why there is none. Failures the game must survive travel as
// values so that every caller sees them; a broken assumption of the program
// itself is an assert, never a Result.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure.message)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const std::string& error() const {
        assert(!ok() && "a result that holds a value has no error");
        return std::get<1>(state_);
    }

private:
    std::variant<T, std::string> state_;
};

// An operation that has nothing to give back but may fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : error_(std::move(failure.message)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }

    const std::string& error() const {
        assert(!ok() && "a result that succeeded has no error");
        return *error_;
    }

private:
    std::optional<std::string> error_;
};

}  // namespace rt
