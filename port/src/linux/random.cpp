// Secure random bytes from the kernel (getrandom).
#include <sys/random.h>

#include <cerrno>

#include "pc_random.h"

// Fills the whole buffer, looping because getrandom may give fewer bytes than asked; after a false
// result it may be partly filled.
bool PcSecureRandom(void *out, size_t size)
{
    unsigned char *p = (unsigned char *)out;
    while (size > 0)
    {
        ssize_t n = getrandom(p, size, 0);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= (size_t)n;
    }
    return true;
}
