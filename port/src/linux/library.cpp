// Shared libraries over dlopen and dlsym.
#include <dlfcn.h>

#include "pc_library.h"

// Wraps the dynamic loader's handles, with null standing for a library that did not open.
PcLibrary *PcLibraryOpen(const char *path)
{
    // A null path would make dlopen return the main program's handle.
    if (path == nullptr || path[0] == 0)
        return nullptr;
    return (PcLibrary *)dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

void *PcLibrarySymbol(PcLibrary *library, const char *name)
{
    return library != nullptr ? dlsym(library, name) : nullptr;
}

void PcLibraryClose(PcLibrary *library)
{
    if (library != nullptr)
        dlclose(library);
}

const char *PcLibraryError(void)
{
    const char *text = dlerror();
    // dlerror clears the error it reports, so a repeated call gives an empty string.
    return text != nullptr ? text : "";
}
