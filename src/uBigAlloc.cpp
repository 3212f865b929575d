// The program's allocator for blocks of tens of megabytes and more (a big file's text and its
// style bytes in the editor): aligned for huge pages and asked to get them, so filling a
// gigabyte costs a few hundred page faults instead of a quarter of a million.
#include <cstdlib>
#include <new>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define NOLK_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NOLK_OWN_ALLOCATOR 0
#endif
#endif
#ifndef NOLK_OWN_ALLOCATOR
#define NOLK_OWN_ALLOCATOR 1
#endif

#if NOLK_OWN_ALLOCATOR
namespace {
constexpr std::size_t kHugePage = 2 << 20;
constexpr std::size_t kBigBlock = 32 << 20;

void* Allocate(std::size_t size) noexcept {
    if (size < kBigBlock)
        return std::malloc(size == 0 ? 1 : size);
    void* block = nullptr;
    if (posix_memalign(&block, kHugePage, size) != 0)
        return nullptr;
    // Only whole huge pages can be given.
    ::madvise(block, size & ~(kHugePage - 1), MADV_HUGEPAGE);
    return block;
}

void* AllocateOrThrow(std::size_t size) {
    for (;;) {
        if (void* block = Allocate(size))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}
} // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
#endif
