/* Tells whether this kernel runs 32-bit code: exits 0 when a far call into the 32-bit user code
   segment (0x23) runs a few 32-bit instructions and comes back. Wine's WoW64 mode runs 32-bit
   Windows programs exactly so; a kernel without IA-32 emulation stops the call with a fault.
   Built for the machine (not for Windows) as a static program at a fixed address below 4 GiB,
   because the 32-bit code returns to a 32-bit address on a stack below 4 GiB. */
#include <stdint.h>
#include <sys/mman.h>
static struct __attribute__((packed)) { uint32_t offset; uint16_t selector; } target;
int main(void)
{
    unsigned char *code = mmap(0, 4096, PROT_READ | PROT_WRITE | PROT_EXEC,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    unsigned char *stack = mmap(0, 65536, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (code == MAP_FAILED || stack == MAP_FAILED)
        return 2;
    /* mov eax, 0x35343332; retf */
    code[0] = 0xB8; code[1] = 0x32; code[2] = 0x33; code[3] = 0x34; code[4] = 0x35;
    code[5] = 0xCB;
    target.offset = (uint32_t)(uintptr_t)code;
    target.selector = 0x23;
    uint32_t result;
    __asm__ volatile("mov %%rsp, %%rbx\n\t"
                     "mov %[top], %%rsp\n\t"
                     "lcall *%[target]\n\t"
                     "mov %%rbx, %%rsp"
                     : "=a"(result)
                     : [target] "m"(target), [top] "r"(stack + 65536 - 64)
                     : "rbx", "memory", "cc");
    return result == 0x35343332 ? 0 : 1;
}
