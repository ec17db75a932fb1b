/*
 * Hands out the picture files linked into the program as read-only byte views over static arrays.
 * Each array comes with its own size constant, and view pairs the two without copying. Every
 * accessor returns a view of one fixed picture.
 */
#include "embedded.h"

// The lengths come from the paired size constants rather than from a terminator, so the data may
// contain zero bytes.
extern const unsigned char kDefaultSkinJpg[];
extern const std::size_t kDefaultSkinJpgSize;
extern const unsigned char kIconIco[];
extern const std::size_t kIconIcoSize;
extern const unsigned char kCaptionButtonsPng[];
extern const std::size_t kCaptionButtonsPngSize;
extern const unsigned char kMsgBoxFramePng[];
extern const std::size_t kMsgBoxFramePngSize;
extern const unsigned char kMsgBoxIconsPng[];
extern const std::size_t kMsgBoxIconsPngSize;
extern const unsigned char kCheckBoxPng[];
extern const std::size_t kCheckBoxPngSize;
extern const unsigned char kComboBodyPng[];
extern const std::size_t kComboBodyPngSize;
extern const unsigned char kComboArrowPng[];
extern const std::size_t kComboArrowPngSize;
extern const unsigned char kMenuCheckPng[];
extern const std::size_t kMenuCheckPngSize;
extern const unsigned char kPickerPng[];
extern const std::size_t kPickerPngSize;

namespace res {
namespace {
// The cast only reinterprets unsigned bytes as char. Static arrays outlive any caller, so the
// returned views never dangle.
Bytes view(const unsigned char* p, std::size_t n) { return Bytes(reinterpret_cast<const char*>(p), n); }
}  // namespace

Bytes defaultSkin() { return view(kDefaultSkinJpg, kDefaultSkinJpgSize); }
Bytes icon() { return view(kIconIco, kIconIcoSize); }
// The bytes are returned as stored, so this view, like checkBoxSprite's, starts after the 8-byte
// PNG signature.
Bytes captionButtons() { return view(kCaptionButtonsPng, kCaptionButtonsPngSize); }
Bytes messageBoxFrame() { return view(kMsgBoxFramePng, kMsgBoxFramePngSize); }
Bytes messageBoxIcons() { return view(kMsgBoxIconsPng, kMsgBoxIconsPngSize); }
Bytes checkBoxSprite() { return view(kCheckBoxPng, kCheckBoxPngSize); }
Bytes comboBodySprite() { return view(kComboBodyPng, kComboBodyPngSize); }
Bytes comboArrowSprite() { return view(kComboArrowPng, kComboArrowPngSize); }
Bytes menuCheckIcon() { return view(kMenuCheckPng, kMenuCheckPngSize); }
Bytes pickerPicture() { return view(kPickerPng, kPickerPngSize); }

}  // namespace res
