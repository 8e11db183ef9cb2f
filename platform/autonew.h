#pragma once
// An object that comes into being at the first call through it and lives as
// long as its holder ("Dim x As New T").
#include <memory>

namespace tk {

template <class T> class AutoNew {
public:
    T* operator->() { return &get(); }
    T& operator*() { return get(); }
    bool created() const { return object_ != nullptr; }

private:
    T& get()
    {
        if (!object_)
            object_ = std::make_unique<T>();
        return *object_;
    }
    std::unique_ptr<T> object_;
};

} // namespace tk
