#include "platform/CurrentFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string CurrentFolder() {
    std::string buf(4096, '\0');
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buf.resize(buf.size() * 2);
    }
    buf.resize(std::strlen(buf.c_str()));
    return buf;
}
