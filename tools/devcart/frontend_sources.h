// The development cartridge's source files (tools/devcart/<area>/): finding
// and reading them, and the problems the content found in them, which the
// generator reports as build errors.
#pragma once
#include <string>
#include <vector>

// The path of a source file, relative to tools/devcart/.
std::string DevcartSourcePath(const std::string &relative);

// Reads a whole source file; false (and an error recorded) when it cannot.
bool DevcartReadSource(const std::string &relative, std::string *out);

// Records a problem with the content, one clear line; the generator fails
// with it.
void DevcartError(const std::string &line);
const std::vector<std::string> &DevcartErrors();
void DevcartClearErrors();

// Copies bytes into an asset object of `room` bytes, recording an error
// naming the object when they do not fit (nothing is copied then).
bool DevcartPut(const char *object, void *dst, size_t room, const void *src, size_t size);
template <typename T, typename V>
bool DevcartPutVector(const char *object, T &dst, const std::vector<V> &src)
{
    return DevcartPut(object, &dst, sizeof(dst), src.data(), src.size() * sizeof(V));
}
