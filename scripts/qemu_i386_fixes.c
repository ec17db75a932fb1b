/*
 * Preloaded into 32-bit Wine when it runs under qemu-i386 (user mode), on
 * machines whose kernel does not execute 32-bit code.  It works around two
 * ways in which qemu 7.2 differs from the kernel that Wine relies on.
 *
 * 1. mmap with MAP_FIXED_NOREPLACE.  qemu takes the flag as a mere hint:
 *    where the wanted range is taken it maps the memory somewhere else and
 *    reports success.  Wine places fixed areas such as the shared user data
 *    this way and fails to start.  mmap and mmap64 below give the flag its
 *    meaning back: a mapping that did not land at the wanted address is
 *    undone and the call fails with EEXIST.
 *
 * 2. Thread-local segments.  On i386 the C library reaches its thread data
 *    through %gs and Wine its TEB through %fs, both selectors of GDT
 *    thread-local entries that the kernel keeps per thread.  qemu keeps one
 *    GDT for all threads, so such an entry holds the base of whichever thread
 *    set it last, and any thread that reloads the selector (Wine does on
 *    exceptions and in signal handlers) continues with another thread's
 *    data: stack-protector aborts, "wine client error", crashes.  LDT entries
 *    do not have that problem as long as every thread has its own:
 *    - Wine falls back to an LDT entry per thread for %fs when it cannot have
 *      a GDT entry; syscall() below refuses set_thread_area for that.
 *    - For %gs, every thread (the first one when this library is loaded, the
 *      others as they start) gets an LDT entry of its own with the same base,
 *      and its %gs is switched to it.  pthread_create below lends the
 *      creating thread its GDT selector back while the C library creates the
 *      thread, because the C library derives the new thread's entry from the
 *      current %gs.
 *
 * Built without a C library's headers or start files (gcc -m32 -nostdlib
 * -shared -fPIC), so that no 32-bit development packages are needed; the few
 * C library functions used are bound when the library is loaded.
 */

#include <stdarg.h>
#include <stddef.h>

#define TW_MAP_FIXED_NOREPLACE 0x100000
#define TW_MAP_FAILED ((void *)-1)
#define TW_EINVAL 22
#define TW_EEXIST 17
#define TW_EAGAIN 11
#define TW_ENOSYS 38
#define TW_PAGE_SHIFT 12

/* i386 system call numbers. */
#define TW_NR_munmap 91
#define TW_NR_modify_ldt 123
#define TW_NR_rt_sigprocmask 175
#define TW_NR_mmap2 192
#define TW_NR_set_thread_area 243

#define TW_SIG_BLOCK 0
#define TW_SIG_SETMASK 2

extern int *__errno_location(void);
extern void *malloc(size_t size);
extern void free(void *p);
extern void *dlsym(void *handle, const char *name);
extern int pthread_key_create(unsigned int *key, void (*destructor)(void *));
extern int pthread_setspecific(unsigned int key, const void *value);
#define TW_RTLD_NEXT ((void *)-1L)

/* long tw_syscall6(long nr, long a1, long a2, long a3, long a4, long a5, long a6):
 * the sixth argument travels in %ebp, which C code cannot name as an operand. */
long tw_syscall6(long nr, long a1, long a2, long a3, long a4, long a5, long a6)
    __attribute__((visibility("hidden")));
__asm__(
    ".text\n"
    ".globl tw_syscall6\n"
    ".hidden tw_syscall6\n"
    ".type tw_syscall6, @function\n"
    "tw_syscall6:\n"
    "  push %ebp\n"
    "  push %edi\n"
    "  push %esi\n"
    "  push %ebx\n"
    "  mov 20(%esp), %eax\n"
    "  mov 24(%esp), %ebx\n"
    "  mov 28(%esp), %ecx\n"
    "  mov 32(%esp), %edx\n"
    "  mov 36(%esp), %esi\n"
    "  mov 40(%esp), %edi\n"
    "  mov 44(%esp), %ebp\n"
    "  int $0x80\n"
    "  pop %ebx\n"
    "  pop %esi\n"
    "  pop %edi\n"
    "  pop %ebp\n"
    "  ret\n"
    ".size tw_syscall6, .-tw_syscall6\n");

static int failed(long r) { return (unsigned long)r > (unsigned long)-4096L; }

/* ---- 1. mmap ---- */

static void *map_fail(int error) {
    *__errno_location() = error;
    return TW_MAP_FAILED;
}

void *mmap64(void *addr, size_t len, int prot, int flags, int fd, long long offset) {
    /* mmap2 counts the offset in pages and holds 32 bits of them. */
    if (offset < 0 || (offset & ((1 << TW_PAGE_SHIFT) - 1)) || (offset >> TW_PAGE_SHIFT) > 0xffffffffLL)
        return map_fail(TW_EINVAL);
    long r = tw_syscall6(TW_NR_mmap2, (long)addr, (long)len, prot, flags, fd,
                         (long)(unsigned long)(offset >> TW_PAGE_SHIFT));
    if (failed(r)) return map_fail((int)-r);
    if ((flags & TW_MAP_FIXED_NOREPLACE) && (void *)r != addr) {
        tw_syscall6(TW_NR_munmap, r, (long)len, 0, 0, 0, 0);
        return map_fail(TW_EEXIST);
    }
    return (void *)r;
}

void *mmap(void *addr, size_t len, int prot, int flags, int fd, long offset) {
    return mmap64(addr, len, prot, flags, fd, offset);
}

/* ---- 2. thread-local segments ---- */

long syscall(long nr, ...) {
    va_list ap;
    va_start(ap, nr);
    long a1 = va_arg(ap, long), a2 = va_arg(ap, long), a3 = va_arg(ap, long);
    long a4 = va_arg(ap, long), a5 = va_arg(ap, long), a6 = va_arg(ap, long);
    va_end(ap);
    /* Only Wine calls set_thread_area through syscall() (the C library sets
     * up its own entries directly); refused, Wine uses the LDT for %fs. */
    if (nr == TW_NR_set_thread_area) {
        *__errno_location() = TW_ENOSYS;
        return -1;
    }
    long r = tw_syscall6(nr, a1, a2, a3, a4, a5, a6);
    if (failed(r)) {
        *__errno_location() = (int)-r;
        return -1;
    }
    return r;
}

struct user_desc {
    unsigned int entry_number;
    unsigned int base_addr;
    unsigned int limit;
    unsigned int flags;
};
/* As the C library sets its own: 32-bit, 4 GiB in pages, usable. */
#define TW_DESC_FLAGS (1u | (1u << 4) | (1u << 6))
#define TW_DESC_LIMIT 0xfffff

/* Our LDT entries: the top half of the table, far from the low entries that
 * Wine hands out for %fs.  A freed entry is reused only after all others
 * (next fit from a rotating cursor), so a thread that is still finishing
 * keeps its entry for a long while after its destructor ran. */
#define TW_LDT_FIRST 4096
#define TW_LDT_COUNT 4096

static unsigned short gdt_gs;      /* the C library's selector */
static int ldt_gs_works;           /* the first thread moved to the LDT */
static unsigned char slot_used[TW_LDT_COUNT];
static unsigned int slot_cursor;
static volatile int slot_lock;
static volatile int create_lock;
static unsigned int slot_key;
static int (*real_pthread_create)(void *, const void *, void *(*)(void *), void *);

static void lock(volatile int *l) {
    while (__sync_lock_test_and_set(l, 1))
        while (*l) __asm__ volatile("pause");
}
static void unlock(volatile int *l) { __sync_lock_release(l); }

static unsigned short get_gs(void) {
    unsigned short sel;
    __asm__ volatile("movw %%gs, %0" : "=r"(sel));
    return sel;
}
static void set_gs(unsigned short sel) { __asm__ volatile("movw %0, %%gs" : : "r"(sel) : "memory"); }
static unsigned int gs_base(void) {
    /* The C library's thread control block starts with a pointer to itself. */
    unsigned int base;
    __asm__ volatile("movl %%gs:0, %0" : "=r"(base));
    return base;
}

static int slot_take(void) {
    int found = -1;
    lock(&slot_lock);
    for (unsigned int i = 0; i < TW_LDT_COUNT; ++i) {
        const unsigned int s = (slot_cursor + i) % TW_LDT_COUNT;
        if (!slot_used[s]) {
            slot_used[s] = 1;
            slot_cursor = s + 1;
            found = (int)s;
            break;
        }
    }
    unlock(&slot_lock);
    return found;
}

static void slot_release(void *value) {
    const unsigned int s = (unsigned int)(size_t)value - 1;
    if (s >= TW_LDT_COUNT) return;
    lock(&slot_lock);
    slot_used[s] = 0;
    unlock(&slot_lock);
}

/* Moves the calling thread's %gs to an LDT entry of its own; returns 0 when
 * it stays on the C library's GDT entry. */
static int move_gs_to_ldt(void) {
    const int s = slot_take();
    if (s < 0) return 0;
    struct user_desc desc = {TW_LDT_FIRST + (unsigned int)s, gs_base(), TW_DESC_LIMIT, TW_DESC_FLAGS};
    if (failed(tw_syscall6(TW_NR_modify_ldt, 0x11, (long)&desc, sizeof desc, 0, 0, 0))) {
        slot_release((void *)(size_t)(s + 1));
        return 0;
    }
    set_gs((unsigned short)((desc.entry_number << 3) | 7)); /* LDT, privilege 3 */
    if (ldt_gs_works) pthread_setspecific(slot_key, (void *)(size_t)(s + 1));
    return 1;
}

__attribute__((constructor)) static void tls_init(void) {
    gdt_gs = get_gs();
    if (gdt_gs & 4) return; /* already an LDT selector: loaded twice */
    real_pthread_create = (int (*)(void *, const void *, void *(*)(void *), void *))dlsym(TW_RTLD_NEXT, "pthread_create");
    if (!real_pthread_create || pthread_key_create(&slot_key, slot_release) != 0) return;
    ldt_gs_works = move_gs_to_ldt();
}

struct start_args {
    void *(*start)(void *);
    void *arg;
    unsigned long mask[2];
};

static void *thread_start(void *p) {
    struct start_args a = *(struct start_args *)p;
    free(p);
    move_gs_to_ldt();
    tw_syscall6(TW_NR_rt_sigprocmask, TW_SIG_SETMASK, (long)a.mask, 0, sizeof a.mask, 0, 0);
    return a.start(a.arg);
}

int pthread_create(void *thread, const void *attr, void *(*start)(void *), void *arg) {
    if (!real_pthread_create) {
        real_pthread_create = (int (*)(void *, const void *, void *(*)(void *), void *))dlsym(TW_RTLD_NEXT, "pthread_create");
        if (!real_pthread_create) return TW_EAGAIN;
    }
    if (!ldt_gs_works) return real_pthread_create(thread, attr, start, arg);

    struct start_args *a = malloc(sizeof *a);
    if (!a) return TW_EAGAIN;
    a->start = start;
    a->arg = arg;
    unsigned long all[2] = {~0UL, ~0UL}, saved[2];
    /* No signal handler may run (and reload %gs) while this thread borrows
     * the GDT entry; the new thread starts with every signal blocked and
     * restores this thread's mask itself. */
    tw_syscall6(TW_NR_rt_sigprocmask, TW_SIG_BLOCK, (long)all, (long)saved, sizeof saved, 0, 0);
    a->mask[0] = saved[0];
    a->mask[1] = saved[1];
    lock(&create_lock);
    const unsigned short mine = get_gs();
    struct user_desc desc = {(unsigned int)gdt_gs >> 3, gs_base(), TW_DESC_LIMIT, TW_DESC_FLAGS};
    tw_syscall6(TW_NR_set_thread_area, (long)&desc, 0, 0, 0, 0, 0);
    set_gs(gdt_gs);
    const int r = real_pthread_create(thread, attr, thread_start, a);
    set_gs(mine);
    unlock(&create_lock);
    tw_syscall6(TW_NR_rt_sigprocmask, TW_SIG_SETMASK, (long)saved, 0, sizeof saved, 0, 0);
    if (r != 0) free(a);
    return r;
}
