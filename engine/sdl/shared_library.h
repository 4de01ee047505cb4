#pragma once

#include <cstddef>

namespace engine {

// A system library opened at run time (dlopen) rather than linked: the first of several names
// that loads. It is closed again when this goes, unless keep() was called.
class SharedLibrary {
  public:
    template <size_t N>
    explicit SharedLibrary(const char* const (&names)[N]) : SharedLibrary(names, N) {}
    SharedLibrary(const char* const* names, size_t count);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    // Points out at the function called name; false when the library lacks it.
    template <class F>
    bool bind(const char* name, F& out) const {
        out = reinterpret_cast<F>(symbol(name));
        return out != nullptr;
    }
    // Leaves the library loaded for the life of the process.
    void keep() { kept_ = true; }

  private:
    void* symbol(const char* name) const;

    void* handle_ = nullptr;
    bool kept_ = false;
};

}  // namespace engine
