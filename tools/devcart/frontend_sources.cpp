// The development cartridge's source files and the problems found in them.
#include "frontend_sources.h"

#include <cstdio>
#include <cstring>

#ifndef ORVANE_DEVCART_SOURCE_DIR
#error "ORVANE_DEVCART_SOURCE_DIR names tools/devcart/"
#endif

// Failed reads and oversized copies both return false and add a line to this one shared list, so a
// caller that ignores the result still leaves a trace.
static std::vector<std::string> sErrors;

std::string DevcartSourcePath(const std::string &relative)
{
    return std::string(ORVANE_DEVCART_SOURCE_DIR) + "/" + relative;
}

bool DevcartReadSource(const std::string &relative, std::string *out)
{
    out->clear();
    const std::string path = DevcartSourcePath(relative);
    FILE *f = fopen(path.c_str(), "rb");
    if (f == nullptr)
    {
        DevcartError("cannot read the source " + path);
        return false;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        out->append(buf, n);
    // fread gives 0 at the end of the file and on an error alike, so ferror tells them apart, and
    // must do so before fclose. After an error, `out` keeps the bytes read so far.
    const bool ok = ferror(f) == 0;
    fclose(f);
    if (!ok)
        DevcartError("cannot read the source " + path);
    return ok;
}

void DevcartError(const std::string &line)
{
    sErrors.push_back(line);
}

const std::vector<std::string> &DevcartErrors()
{
    // This is the live list, not a copy: later errors or a clear change it.
    return sErrors;
}

void DevcartClearErrors()
{
    sErrors.clear();
}

bool DevcartPut(const char *object, void *dst, size_t room, const void *src, size_t size)
{
    // An exact fit passes. Shorter content leaves the object's tail as it was: 32 bytes put into
    // 128 leave the last 96 untouched.
    if (size > room)
    {
        DevcartError(std::string("the content for ") + object + " takes " + std::to_string(size) +
                     " bytes, more than its " + std::to_string(room));
        return false;
    }
    memcpy(dst, src, size);
    return true;
}
