#pragma once
// The one installed answer of a hook interface T. The game installs its own at start-up; tests
// install recording fakes. Asking before anything is installed (or after installing null) is a
// programming error and throws.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace game {

template <class T>
class Installable {
public:
    static T& get() {
        if (!slot()) throw std::logic_error(std::string("no answer installed for ") + typeid(T).name());
        return *slot();
    }
    static void install(std::shared_ptr<T> instance) { slot() = std::move(instance); }
    static const std::shared_ptr<T>& current() { return slot(); }

private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

}  // namespace game
