#include "embedded.h"

extern const unsigned char kDefaultSkinJpg[];
extern const std::size_t kDefaultSkinJpgSize;
extern const unsigned char kIconIco[];
extern const std::size_t kIconIcoSize;

namespace res {
namespace {
Bytes view(const unsigned char* p, std::size_t n) {
    return Bytes(reinterpret_cast<const char*>(p), n);
}
}  // namespace

Bytes defaultSkin() { return view(kDefaultSkinJpg, kDefaultSkinJpgSize); }
Bytes icon() { return view(kIconIco, kIconIcoSize); }

}  // namespace res
