#pragma once
// How loaders, writers and start-up say whether they did their job: a
// success, or a failure with the reason in words (for standard error, a
// message box or a test), so that no caller has to guess from a bare false.
// Dropping one unread is a compile error: nothing fails unnoticed.

#include <optional>
#include <string>
#include <utility>

namespace qm {

struct [[nodiscard]] Outcome {
    bool ok = true;
    std::string reason; // why it failed; empty on success

    static Outcome success() { return {}; }
    static Outcome failure(std::string why) { return { false, std::move(why) }; }

    explicit operator bool() const { return ok; }
};

// The same for a load that makes something: the value, or the reason there
// is none.
template <typename T>
struct [[nodiscard]] OutcomeOf {
    std::optional<T> value; // present on success
    std::string reason;     // why it failed; empty on success

    static OutcomeOf success(T made) { return { std::move(made), {} }; }
    static OutcomeOf failure(std::string why) { return { std::nullopt, std::move(why) }; }

    explicit operator bool() const { return value.has_value(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
};

} // namespace qm
