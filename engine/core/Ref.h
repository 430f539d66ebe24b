// stage/core: intrusive reference counting.
//
// Nodes, actions and textures derive from RefCounted and are held by Ref<T>.
// A parent holds its children; plain pointers are fine for anything that a
// holder keeps alive. Nothing is deleted by hand.
#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace stage {

class RefCounted {
public:
    RefCounted() { live_.fetch_add(1, std::memory_order_relaxed); }
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() { live_.fetch_sub(1, std::memory_order_relaxed); }

    // Objects alive right now (nodes, actions, textures, ...): a count that
    // grows from one visit of a scene to the next is a leak.
    static size_t liveObjects() { return live_.load(std::memory_order_relaxed); }

    void retain() { ++refs_; }
    void release() {
        assert(refs_ > 0);
        if (--refs_ == 0) delete this;
    }
    uint32_t referenceCount() const { return refs_; }

private:
    uint32_t refs_ = 0;
    static inline std::atomic<size_t> live_{0};
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) { if (p_) p_->retain(); }
    Ref(const Ref& o) : p_(o.p_) { if (p_) p_->retain(); }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~Ref() { if (p_) p_->release(); }

    Ref& operator=(const Ref& o) { reset(o.p_); return *this; }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) { T* old = std::exchange(p_, std::exchange(o.p_, nullptr)); if (old) old->release(); }
        return *this;
    }
    // Retain the new one before releasing the old, so assigning an object to
    // itself (or to a child of itself) keeps it alive.
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = std::exchange(p_, p);
        if (old) old->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const Ref& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) { return Ref<T>(new T(std::forward<Args>(args)...)); }

}  // namespace stage
