#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Intrusive reference count. An object is born with a count of 1; release() deletes it at 0.
// autorelease() hands that first reference to the current context's release pool, which drops
// it at the end of the frame: an object that nothing retained by then is freed.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++count_; }
    // Drops one reference; deletes the object when none is left.
    void release();
    // Defers one release() to the end of the frame. Returns this.
    Ref* autorelease();
    uint32_t referenceCount() const { return count_; }

  protected:
    Ref() = default;
    virtual ~Ref();

  private:
    uint32_t count_ = 1;
};

// Smart pointer that retains what it holds and releases it when it lets go.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Retains p (if any).
    RefPtr(T* p) : p_(p) {
        if (p_) {
            p_->retain();
        }
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (p_) {
            p_->release();
        }
    }

    RefPtr& operator=(const RefPtr& o) {
        reset(o.p_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = p_;
            p_ = o.p_;
            o.p_ = nullptr;
            if (old) {
                old->release();
            }
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }

    // Holds p instead (retaining it) and releases the previous object.
    void reset(T* p = nullptr) {
        if (p) {
            p->retain();
        }
        T* old = p_;
        p_ = p;
        if (old) {
            old->release();
        }
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator!=(const RefPtr& o) const { return p_ != o.p_; }
    bool operator==(const T* p) const { return p_ == p; }
    bool operator!=(const T* p) const { return p_ != p; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }
    bool operator!=(std::nullptr_t) const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

// Hands a newly made object to the release pool and returns it with its own type.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// The usual factory: new T, init(args...), autorelease; null (and deleted) when init fails.
template <class T, class... A>
T* createNode(A&&... args) {
    T* object = new T();
    if (object->init(std::forward<A>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine

// Declares `static T* create()` built on engine::createNode<T>().
#define ENGINE_CREATE_FUNC(T)             \
    static T* create() {                  \
        return ::engine::createNode<T>(); \
    }
