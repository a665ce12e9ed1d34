# The first call of a function of a library that a program loads late: the
# function's trampoline (stubs.cmake) comes here with its slot in %r11 and
# its table in %r10 (neither carries an argument of a C call). The load may
# use any register a call may change, so the argument registers are kept
# (%rax too, which holds a variadic call's count of vector registers), and
# the call goes on through the slot, filled now.
        .section .note.GNU-stack,"",@progbits

        .text
        .p2align 4
        .globl zor_stub_resolve
        .hidden zor_stub_resolve
        .type zor_stub_resolve,@function
zor_stub_resolve:
        .cfi_startproc
        pushq %rbp
        .cfi_def_cfa_offset 16
        .cfi_offset %rbp, -16
        movq %rsp, %rbp
        .cfi_def_cfa_register %rbp
        pushq %r11
        pushq %rax
        pushq %rdi
        pushq %rsi
        pushq %rdx
        pushq %rcx
        pushq %r8
        pushq %r9
        # The stack is 16-byte aligned here: the caller's return address
        # and %rbp, then eight words.
        subq $128, %rsp
        movaps %xmm0, 0(%rsp)
        movaps %xmm1, 16(%rsp)
        movaps %xmm2, 32(%rsp)
        movaps %xmm3, 48(%rsp)
        movaps %xmm4, 64(%rsp)
        movaps %xmm5, 80(%rsp)
        movaps %xmm6, 96(%rsp)
        movaps %xmm7, 112(%rsp)
        movq %r10, %rdi
        call zor_stub_load
        movaps 0(%rsp), %xmm0
        movaps 16(%rsp), %xmm1
        movaps 32(%rsp), %xmm2
        movaps 48(%rsp), %xmm3
        movaps 64(%rsp), %xmm4
        movaps 80(%rsp), %xmm5
        movaps 96(%rsp), %xmm6
        movaps 112(%rsp), %xmm7
        addq $128, %rsp
        popq %r9
        popq %r8
        popq %rcx
        popq %rdx
        popq %rsi
        popq %rdi
        popq %rax
        popq %r11
        popq %rbp
        .cfi_def_cfa %rsp, 8
        jmpq *(%r11)
        .cfi_endproc
        .size zor_stub_resolve,.-zor_stub_resolve
