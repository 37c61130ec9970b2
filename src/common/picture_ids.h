#pragma once
// The picture id tables: which resource picture (type "GIF", numeric id) serves each picture
// role of the table screen. InitPicID fills them once at start-up, after the scale is known.
#include <array>
#include <cstdint>

namespace zq {

struct PicIDTables {
  std::array<int16_t, 20> AnNiuPicID{};  // command bar, pairs normal/hover
  std::array<int16_t, 3> LogoPicID{};    // logo, user demoted, user promoted
  std::array<int16_t, 4> ZhiNanPicID{};  // compass by own seat index
  std::array<int16_t, 12> BtnPicID{};    // dialog buttons
  std::array<int16_t, 18> OperPicID{};   // claim buttons: disabled, normal, hover each
  std::array<int16_t, 16> DicePicID{};   // six faces, then ten rolling frames
  std::array<int16_t, 8> WordPicID{};    // action words
  std::array<int16_t, 20> TouPicID{};    // avatars; 10..19 the female set
  std::array<int16_t, 180> PaiPicID{};   // tile pictures by PaiPic index
  std::array<int16_t, 6> SeziPicID{};    // small dice faces
  std::array<std::array<int16_t, 9>, 4> BubblePicID{};  // speech-bubble words by view, word
};

// Fills the tables. Below full scale the command bar uses its small pictures (381..398), except
// for the send button, which has one size.
void InitPicID(PicIDTables& t, double scaleX);

// Picture index of the backs within each view's block of 36.
inline constexpr int kStandingBackOffset = 7;
inline constexpr int kWallBackOffset = 8;
inline constexpr int kPaiPicCount = 180;
inline constexpr int kFirstTilePicture = 201;
// The VIP badge of level v (1..6) in animation frame k (1..4) is picture kVipPictureBase + 4v + k.
inline constexpr int kVipPictureBase = 906;

}  // namespace zq
