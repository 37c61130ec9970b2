/*
 * Builds the list that pairs a picture's type, name, size and format with a function that draws
 * it. artTable passes one local Table through six functions, whose helpers append the rows.
 * Nothing is painted on the way: a row keeps a closure, and the picture comes into being when a
 * caller runs its draw. The closures outlive the functions that made them, so they hold copies of
 * what they need. Many ids are computed from loop counters, so neighbouring runs must not be
 * allowed to overlap.
 */
#include "art_table.h"

#include "art_design.h"
#include "art_pictures.h"
#include "goods_pictures.h"
#include "paint_kit.h"
#include "tiles.h"

namespace artgen {
namespace {

QString utf(const char* s) { return QString::fromUtf8(s); }

// Collects rows in the order they are added. gif and animation fix the type GIF and turn a number
// into the name, other leaves type, name and format to its caller, and the plural helpers loop
// over pairs of id and look.
class Table {
 public:
  // Type and name together should occur once. The contact sheets index the rows by that pair, and
  // a second row with the same key would replace the first there.
  std::vector<ArtEntry> rows;

  // A still GIF drawn at its size.
  void gif(int id, const QString& what, QSize size, const char* part,
           std::function<QImage(int w, int h)> draw) {
    // The closure copies draw and size, since both parameters are gone by the time it runs. The
    // inner braces make a list of one frame, and delayCs keeps its default of 0.
    rows.push_back({"GIF", QString::number(id), what, size, part, Format::Gif,
                    [=] { return Art{{draw(size.width(), size.height())}}; }});
  }
  void animation(int id, const QString& what, QSize size, const char* part,
                 std::function<std::vector<QImage>()> frames, int delayCs) {
    // frames is called without a size, so the caller's closure has to produce pictures of the size
    // stated in the row by itself.
    rows.push_back({"GIF", QString::number(id), what, size, part, Format::Gif, [=] {
                      return Art{frames(), delayCs};
                    }});
  }
  void other(const char* type, const QString& name, Format format, const QString& what, QSize size,
             const char* part, std::function<QImage(int w, int h)> draw) {
    rows.push_back({type, name, what, size, part, format,
                    [=] { return Art{{draw(size.width(), size.height())}}; }});
  }
  // The name may point into a temporary: other takes a QString, so the text is copied before this
  // call returns. Png is the default, and a picture that needs another format passes it last.
  void design(const char* name, const QString& what, QSize size, const char* part,
              std::function<QImage(int w, int h)> draw, Format format = Format::Png) {
    other("DESIGN", name, format, what, size, part, std::move(draw));
  }

  // A button in its looks, ids given in the order of `looks`.
  void buttons(std::initializer_list<std::pair<int, Look>> ids, const QString& caption, QSize size,
               const char* part, Tone tone = Tone::Warm, double radius = 6) {
    // The caption serves twice, painted on the button and, with the look added, as the row's
    // description: {101, N} with 发送 is described as "发送 (normal)" but shows only 发送. An empty list
    // would add no row.
    for (const auto& [id, shown] : ids) {
      const Look look = shown;  // a plain copy: clang 14 lambdas cannot capture a binding
      gif(id, caption + lookName(look), size, part,
          [=](int w, int h) { return button(w, h, caption, look, tone, radius); });
    }
  }
  void arrows(std::initializer_list<std::pair<int, Look>> ids, char direction, const QString& what,
              QSize size, const char* part, Tone tone = Tone::Wood) {
    // Unlike in buttons, the text is only a description. What is drawn depends on direction, one
    // of 'u', 'd', 'l' and 'r' in the calls below.
    for (const auto& [id, shown] : ids) {
      const Look look = shown;  // a plain copy: clang 14 lambdas cannot capture a binding
      gif(id, what + lookName(look), size, part,
          [=](int w, int h) { return arrowButton(w, h, direction, look, tone); });
    }
  }
  void closes(std::initializer_list<std::pair<int, Look>> ids, const QString& what, QSize size,
              const char* part) {
    for (const auto& [id, shown] : ids) {
      const Look look = shown;  // a plain copy: clang 14 lambdas cannot capture a binding
      gif(id, what + lookName(look), size, part,
          [=](int w, int h) { return closeButton(w, h, look); });
    }
  }

  // Starts with a space so that it can be appended directly. Looks other than Normal and Hover
  // fall to the default, so a new look would be labelled disabled until it gets its own case.
  static QString lookName(Look look) {
    switch (look) {
      case Look::Normal:
        return " (normal)";
      case Look::Hover:
        return " (hover)";
      default:
        return " (disabled)";
    }
  }
};

constexpr Look N = Look::Normal, H = Look::Hover, D = Look::Disabled;

// The same nine captions in two sizes. The large ones take 103 to 120, normal on odd ids and hover
// on even ones: 开始 has i = 1 and gets 105 and 106. The small ones take 381 to 398 in the same
// pairing, so 开始 gets 383 and 384.
void commandBar(Table& t) {
  t.buttons({{101, N}, {102, H}}, utf("发送"), {48, 30}, "1.103, 3.104");
  const char* words[9] = {"聊天", "开始", "继续", "设置", "隐藏", "战绩", "历史", "规则", "退出"};
  for (int i = 0; i < 9; ++i) {
    t.buttons({{103 + 2 * i, N}, {104 + 2 * i, H}}, utf(words[i]), {55, 31}, "1.103, 3.104");
    // Written out instead of calling buttons, because buttons would paint the "(small screen)" of
    // the description on the face as well.
    for (int k = 0; k < 2; ++k) {
      const Look look = k == 0 ? N : H;
      const QString caption = utf(words[i]);
      t.gif(381 + 2 * i + k, caption + " (small screen)" + Table::lookName(look), {43, 24},
            "1.103, 3.106", [=](int w, int h) { return button(w, h, caption, look); });
    }
  }
}

// Several runs of ids lie directly side by side: die faces take 161 to 166, rolling frames 167 to
// 176, action words 183 to 190 and avatars 191 to 200. A seventh die face, for example, would land
// on the first rolling frame.
void tablePictures(Table& t) {
  t.gif(123, utf("logo"), {120, 40}, "1.103",
        [](int w, int h) { return logo(utf("Zarquen麻将"), ink::red, w, h); });
  t.gif(124, utf("用户降级"), {120, 40}, "1.103",
        [](int w, int h) { return logo(utf("用户降级"), QColor(90, 110, 140), w, h); });
  t.gif(125, utf("用户升级"), {120, 40}, "1.103",
        [](int w, int h) { return logo(utf("用户升级"), ink::goldDark, w, h); });
  const char* seats[4] = {"North", "West", "South", "East"};
  for (int i = 0; i < 4; ++i)
    t.gif(126 + i, QString("compass, own seat %1 at the bottom").arg(seats[i]), {77, 77},
          "1.103, 4.105", [i](int w, int) { return compass(i, w); });

  t.buttons({{130, N}, {131, H}}, utf("确定"), {65, 30}, "1.103, 3.110, 3.111");
  t.buttons({{132, N}, {133, H}}, utf("取消"), {65, 30}, "1.103, 3.110");
  // From here the normal looks take 134 to 137 and the hover looks 138 to 140, so the two ids of a
  // button are four apart.
  t.buttons({{134, N}, {138, H}}, utf("关闭"), {65, 30}, "1.103, 3.111", Tone::Wood);
  t.buttons({{135, N}, {139, H}}, utf("开启"), {65, 30}, "1.103, 3.111", Tone::Jade);
  t.buttons({{136, N}, {140, H}}, utf("普通话"), {65, 30}, "1.103, 3.111", Tone::Blue);
  // Four further on would be 141, which is the first claim button, so this hover look has 690
  // instead.
  t.buttons({{137, N}, {690, H}}, utf("方言"), {65, 30}, "1.103, 3.111", Tone::Blue);

  struct Claim {
    const char* word;
    Tone tone;
  } claims[6] = {{"吃", Tone::Jade}, {"碰", Tone::Blue}, {"杠", Tone::Gold},
                 {"满", Tone::Warm}, {"胡", Tone::Warm}, {"过", Tone::Wood}};
  // Disabled comes first here, so the order of this array decides the ids. Claim i starts at 141 +
  // 3 * i: 杠 has i = 2, which makes 147 disabled, 148 normal and 149 hover.
  const Look looks[3] = {D, N, H};
  for (int i = 0; i < 6; ++i)
    for (int k = 0; k < 3; ++k) {
      const QSize size = i == 3 ? QSize(50, 71) : QSize(50, 69);
      // Copied out so that the closure holds one Claim and not the whole array. Its word points to
      // a string literal, which lives as long as the program.
      const Claim c = claims[i];
      const Look look = looks[k];
      t.gif(141 + 3 * i + k, utf("claim button ") + utf(c.word) + Table::lookName(look), size,
            "1.103, 4.108",
            [=](int w, int h) { return claimButton(utf(c.word), look, c.tone, w, h); });
    }

  for (int n = 1; n <= 6; ++n)
    t.gif(160 + n, QString("die face %1").arg(n), {32, 32}, "1.103, 4.105",
          [n](int w, int) { return dieFace(n, w); });
  for (int f = 0; f < 10; ++f)
    t.gif(167 + f, QString("rolling die, frame %1").arg(f + 1), {32, 32}, "1.103, 4.105",
          [f](int w, int) { return dieTumbling(f, w); });

  // The closure below captures this array by value. The copied pointers lead to literals, so they
  // stay valid after the function returns.
  const char* words[8] = {"吃", "碰", "杠", "暗杠", "红中杠", "赖子杠", "开杠", "胡"};
  for (int i = 0; i < 8; ++i)
    t.gif(183 + i, utf("action word ") + utf(words[i]), {90, 67}, "1.103",
          [=](int w, int h) { return actionWord(utf(words[i]), w, h); });

  for (int i = 0; i < 10; ++i) {
    t.gif(191 + i, QString("avatar %1").arg(i), {85, 90}, "1.103, 2.109",
          [i](int w, int h) { return avatar(i, false, w, h); });
    // The description and the drawing count differently: id 401 is described as avatar 10 but
    // drawn with index 3, and id 410 as avatar 19 with index 12.
    t.gif(401 + i, QString("avatar %1 (female set)").arg(10 + i), {85, 90}, "1.103, 2.109",
          [i](int w, int h) { return avatar(i + 3, true, w, h); });
  }
  for (int n = 1; n <= 6; ++n)
    t.gif(599 + n, QString("small die face %1").arg(n), {24, 24}, "1.103, 2.106",
          [n](int w, int) { return dieFace(n, w); });

  // Speech-bubble words by view (views 1 and 3 135 x 81, view 2 115 x 83).
  const char* bubble[9] = {"吃", "碰", "杠", "暗杠", "红中杠", "赖子杠", "开杠", "胡", "皮子杠"};
  // Views are ten ids apart but have nine words, which leaves the last id of each ten free: view 2
  // takes 960 to 968, and 969 has no picture.
  for (int view = 0; view < 4; ++view)
    for (int k = 0; k < 9; ++k) {
      const QSize size = view == 2 ? QSize(115, 83) : QSize(135, 81);
      t.gif(940 + 10 * view + k,
            utf("bubble word ") + utf(bubble[k]) + QString(", view %1").arg(view), size,
            "1.103, 5.104", [=](int w, int h) { return bubbleWord(utf(bubble[k]), w, h); });
    }
}

// Tiles: view * 36 + offset, 201 + index. Faces at the size each view is mostly shown at.
void tilePictures(Table& t) {
  // The three arrays are indexed by view. Faces and wall backs have equal sizes in views 0 to 3;
  // in view 4 the face matches the standing back, 48 x 78, while the wall back stays at 45 x 60.
  const QSize faces[5] = {{45, 60}, {48, 35}, {34, 40}, {48, 35}, {48, 78}};
  const QSize standingBacks[5] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}, {48, 78}};
  const QSize wallBacks[5] = {{45, 60}, {48, 35}, {34, 40}, {48, 35}, {45, 60}};
  const char* honours[7] = {"东", "南", "西", "北", "中", "发", "白"};
  const char* suits[3] = {"bamboo", "characters", "dots"};
  // A view fills its 36 ids without a gap: offsets 0 to 6 are honours, 7 and 8 the backs, 9 to 35
  // the three suits. View 4 takes 345 to 380, right up to the small command buttons at 381.
  for (int view = 0; view < 5; ++view) {
    const int base = 201 + view * 36;
    const QString v = QString(", view %1").arg(view);
    // An honour's code has 1 in the upper four bits and its number in the lower four: 东 is 0x11
    // and 白 is 0x17.
    for (int f = 1; f <= 7; ++f)
      t.gif(base + f - 1, utf("tile ") + utf(honours[f - 1]) + v, faces[view], "1.103, 4.101",
            [=](int w, int h) { return tileFace(view, 0x10 | f, w, h); });
    t.gif(base + 7, "back of a standing tile" + v, standingBacks[view], "1.103, 4.101",
          [=](int w, int h) { return tileBack(view, true, w, h); });
    t.gif(base + 8, "back of a wall tile" + v, wallBacks[view], "1.103, 4.101",
          [=](int w, int h) { return tileBack(view, false, w, h); });
    for (int s = 0; s < 3; ++s)
      for (int f = 1; f <= 9; ++f) {
        // The upper four bits hold one bit per suit: 2 << s gives 2, 4 and 8, so bamboo starts at
        // 0x21, characters at 0x41 and dots at 0x81. The five of characters has s = 1 and f = 5:
        // its code is 0x45 and its offset 9 + 9 + 4 = 22, which makes id 295 in view 2.
        const int code = ((2 << s) << 4) | f;
        t.gif(base + 9 + s * 9 + f - 1, QString("tile %1 %2").arg(suits[s]).arg(f) + v, faces[view],
              "1.103, 4.101", [=](int w, int h) { return tileFace(view, code, w, h); });
      }
  }
}

// Id and look travel as a pair, so the order within a list does not decide which id gets which
// look. The two ids need not be adjacent either, as 656 and 658 or 783 and 785 show.
void windowsAndItems(Table& t) {
  t.buttons({{421, N}, {422, H}}, utf("开通会员"), {100, 30}, "10.116", Tone::Gold);
  t.buttons({{423, N}, {424, H}}, utf("立即开通VIP"), {223, 32}, "10.110", Tone::Gold);
  for (int lit = 0; lit < 3; ++lit)
    t.gif(445 + lit, QString("pager strip, lit %1").arg(lit), {160, 36}, "10.116",
          [=](int w, int h) { return pagerStrip(w, h, lit); });
  // Hover has the lower id here, the reverse of the other close buttons.
  t.closes({{448, H}, {449, N}}, utf("small close button"), {21, 21}, "3.112, 10.116");
  t.buttons({{450, N}, {451, H}}, utf("商城"), {54, 31}, "3.106, 10.115", Tone::Gold);
  t.closes({{454, N}, {455, H}}, utf("score board close"), {18, 18}, "5.108");
  // The type is GIF but the format JPEG. gif fixes the format, so this row goes through other,
  // with its id already written as text.
  t.other("GIF", "501", Format::Jpeg, utf("翡翠任务 (JPEG)"), {93, 29}, "3.106, 4.107",
          [](int w, int h) { return button(w, h, utf("翡翠任务"), N, Tone::Jade); });

  // buttons would paint its caption on the face, so these four rows are added one by one, with a
  // description that does not reach the drawing.
  t.gif(510, utf("table match button (no caption)"), {95, 36}, "9.103",
        [](int w, int h) { return captionlessButton(w, h, N, Tone::Warm); });
  t.gif(511, utf("table match button (no caption, hover)"), {95, 36}, "9.103",
        [](int w, int h) { return captionlessButton(w, h, H, Tone::Warm); });
  t.gif(512, utf("match ranking button (no caption)"), {95, 36}, "9.103",
        [](int w, int h) { return captionlessButton(w, h, N, Tone::Blue); });
  t.gif(513, utf("match ranking button (no caption, hover)"), {95, 36}, "9.103",
        [](int w, int h) { return captionlessButton(w, h, H, Tone::Blue); });
  t.closes({{514, N}, {515, H}}, utf("close button"), {31, 31}, "9.103, 10.108");
  // Dark under its gold caption.
  t.gif(520, utf("match list title button (no caption)"), {85, 32}, "9.103", darkTab);
  t.gif(522, utf("match row"), {324, 52}, "9.104",
        [](int w, int h) { return matchRow(w, h, false); });
  t.gif(523, utf("match row, lit"), {324, 52}, "9.104",
        [](int w, int h) { return matchRow(w, h, true); });
  t.gif(524, utf("VIP window background, level 0"), {313, 293}, "10.110",
        [](int w, int h) { return vipBackground(0, w, h); });
  t.gif(525, utf("VIP window background, level 1"), {313, 293}, "10.110",
        [](int w, int h) { return vipBackground(1, w, h); });
  t.gif(526, utf("stamp 已报名"), {140, 86}, "9.210",
        [](int w, int h) { return stamp(utf("已报名"), QColor(30, 140, 60), w, h); });
  t.buttons({{527, N}, {528, H}}, utf("报名比赛"), {85, 28}, "9.105", Tone::Warm);
  t.arrows({{529, N}, {530, H}}, 'u', utf("ranking previous page"), {13, 13}, "9.106");
  t.arrows({{532, N}, {533, H}}, 'd', utf("ranking next page"), {13, 13}, "9.106");
  t.buttons({{535, N}, {536, H}, {537, D}}, utf("上一页"), {46, 24}, "9.104, 9.209", Tone::Wood);
  t.buttons({{538, N}, {539, H}, {540, D}}, utf("下一页"), {46, 24}, "9.104, 9.209", Tone::Wood);
  t.gif(542, utf("stamp 进行中"), {140, 86}, "9.210",
        [](int w, int h) { return stamp(utf("进行中"), QColor(220, 110, 20), w, h); });
  t.gif(543, utf("stamp 已结束"), {140, 86}, "9.210",
        [](int w, int h) { return stamp(utf("已结束"), QColor(120, 120, 120), w, h); });
  // The disabled look that goes with 527 and 528. The id after those, 529, belongs to an arrow.
  t.buttons({{544, D}}, utf("报名比赛"), {85, 28}, "9.105, 9.210", Tone::Warm);
  t.closes({{550, N}, {551, H}}, utf("goods window close"), {21, 21}, "10.115");
  t.buttons({{552, N}, {553, H}, {554, D}}, utf("刷新"), {47, 23}, "9.106, 9.206", Tone::Blue);
  t.buttons({{560, N}, {561, H}}, utf("翡翠兑换"), {93, 29}, "3.106, 10.116", Tone::Jade);
  t.gif(562, utf("match toggle, shows the button"), {20, 60}, "9.104",
        [](int w, int h) { return toggleTab(w, h, false, N); });
  t.gif(563, utf("match toggle, shows the button (hover)"), {20, 60}, "9.104",
        [](int w, int h) { return toggleTab(w, h, false, H); });
  t.gif(564, utf("match toggle, hides the button"), {20, 60}, "9.104",
        [](int w, int h) { return toggleTab(w, h, true, N); });
  t.gif(565, utf("match toggle, hides the button (hover)"), {20, 60}, "9.104",
        [](int w, int h) { return toggleTab(w, h, true, H); });
  t.buttons({{566, N}, {567, H}}, "+100", {40, 22}, "10.108", Tone::Jade);
  t.buttons({{568, N}, {569, H}}, "-100", {40, 22}, "10.108", Tone::Wood);
  t.buttons({{570, N}, {571, H}}, utf("兑换"), {56, 24}, "10.115", Tone::Warm);
  t.gif(579, utf("cigarette help icon"), {24, 24}, "10.107",
        [](int w, int h) { return cigaretteIcon(w, h, N); });
  t.gif(580, utf("cigarette help icon (hover)"), {24, 24}, "10.107",
        [](int w, int h) { return cigaretteIcon(w, h, H); });
  t.buttons({{581, N}, {582, H}}, utf("大奖列表"), {80, 24}, "10.112", Tone::Gold);
  for (int level = 1; level <= 6; ++level)
    t.gif(590 + level, QString("large VIP badge, level %1").arg(level), {308, 292}, "10.110",
          [=](int w, int h) { return vipEmblem(level, w, h); });
  t.buttons({{640, N}, {641, H}}, utf("上一页"), {60, 22}, "10.115", Tone::Wood);
  t.buttons({{642, N}, {643, H}}, utf("下一页"), {60, 22}, "10.115", Tone::Wood);
  t.buttons({{644, N}, {645, H}}, utf("买烟"), {46, 22}, "10.107", Tone::Warm);
  t.buttons({{648, N}, {649, H}}, "+", {22, 22}, "10.107", Tone::Jade);
  t.buttons({{650, N}, {651, H}}, "-", {22, 22}, "10.107", Tone::Wood);
  t.buttons({{652, N}, {653, H}, {654, D}}, utf("确定"), {47, 25}, "10.107", Tone::Warm);
  t.buttons({{656, N}, {658, H}}, utf("购买"), {70, 26}, "10.108", Tone::Warm);
  t.gif(660, utf("emoticon picker button"), {21, 22}, "8.109",
        [](int w, int h) { return smileyButton(w, h, N); });
  t.gif(662, utf("emoticon picker button (hover)"), {21, 22}, "8.109",
        [](int w, int h) { return smileyButton(w, h, H); });
  t.gif(664, utf("quick reply button"), {27, 24}, "8.109",
        [](int w, int h) { return phraseButton(w, h, N); });
  t.gif(666, utf("quick reply button (hover)"), {27, 24}, "8.109",
        [](int w, int h) { return phraseButton(w, h, H); });
  // The emoticons take ids 668 to 685. Their size stands both in the row and in the call of
  // emoticon, so the two must change together. Each frame lasts 15 hundredths of a second.
  for (int n = 1; n <= 18; ++n)
    t.animation(
        667 + n, QString("emoticon %1").arg(n), {85, 85}, "8.106, 8.108",
        [=] { return emoticon(n, 85); }, 15);
  t.arrows({{769, N}, {770, H}, {772, D}}, 'l', utf("emoticon previous page"), {25, 17}, "8.106");
  t.arrows({{773, N}, {774, H}, {776, D}}, 'r', utf("emoticon next page"), {25, 17}, "8.106");
  t.gif(777, utf("match table background"), {1024, 768}, "9.207",
        [](int w, int h) { return tableCloth(w, h, true); });
  t.buttons({{780, N}, {782, H}}, utf("在线充值"), {100, 30}, "10.110", Tone::Gold);
  t.buttons({{783, N}, {785, H}}, utf("其他方式"), {100, 30}, "10.110", Tone::Gold);
  t.gif(786, utf("goods without a picture"), {48, 48}, "10.115",
        [](int w, int h) { return placeholder(w, h); });
  t.buttons({{830, N}, {831, H}}, utf("兑换"), {100, 30}, "10.116", Tone::Jade);
  t.buttons({{832, N}, {833, H}}, utf("常用语"), {56, 19}, "8.107", Tone::Wood, 4);
  t.buttons({{834, N}, {835, H}}, utf("语音"), {56, 19}, "8.107", Tone::Wood, 4);
  // The names go into the descriptions only; prize is given the index. Equal names are still
  // separate pictures, as entries 13 and 14 with ids 901 and 902.
  const char* prizes[20] = {"充值10元", "充值10元",   "电压力锅",   "微波炉",   "平板电脑",
                            "电视机",   "手机",       "游戏卡10元", "充值20元", "充值30元",
                            "充值50元", "游戏卡15元", "零食券",     "零食礼盒", "零食礼盒",
                            "保温杯",   "电水壶",     "电话机",     "闪存盘",   "U盘"};
  for (int i = 0; i < 20; ++i)
    t.gif(888 + i, utf("jade prize ") + utf(prizes[i]), {81, 81}, "10.116",
          [=](int w, int h) { return prize(i, w, h); });
  // Each frame is a still picture with its own id, four to a level. Level 1 starts at 910, level 3
  // frame 2 is 906 + 12 + 2 = 920, and level 6 ends at 933.
  for (int level = 1; level <= 6; ++level)
    for (int frame = 0; frame < 4; ++frame)
      t.gif(906 + 4 * level + frame,
            QString("small VIP badge, level %1, frame %2").arg(level).arg(frame), {41, 35},
            "2.109, 3.106", [=](int w, int h) { return vipBadge(level, frame, w, h); });
}

// A row's size covers the whole sheet, while the drawing functions for sheets are given the size
// of one cell or frame. The two are tied by hand: 10 digits of 53 make 530, 3 frames of 115 make
// 345, and 4 of 350 make 1400. A new cell size therefore needs a new row size, as those closures
// ignore the height they are passed.
void spriteSheets(Table& t) {
  t.other("CUSTOM", "801", Format::Png, utf("prize digits 0-9, 1 x 10 cells of 38 x 53"), {38, 530},
          "7.107, 10.111", [](int, int) { return digitSheet(38, 53, false); });
  t.other("CUSTOM", "802", Format::Png, utf("奖金 banner, 3 frames of 603 x 115"), {603, 345},
          "7.107, 10.111", [](int w, int) { return prizeBanner(w, 115, 3); });
  t.other("CUSTOM", "803", Format::IndexedPng, utf("jade task finished, 4 x 4 frames of 350 x 350"),
          {1400, 1400}, "7.107, 10.106", [](int, int) { return jadeFinished(350, 4); });
  t.other("CUSTOM", "804", Format::Png, utf("jade digits 0-9, 1 x 10 cells of 22 x 29"), {22, 290},
          "7.107, 10.106", [](int, int) { return digitSheet(22, 29, true); });
  t.other("CUSTOM", "805", Format::Png, utf("jade amount frame"), {418, 83}, "7.107, 10.106",
          [](int w, int h) { return jadeAmountFrame(w, h); });
}

// Painters that already take width and height are passed by name. The others are wrapped in a
// closure that adds a caption, a view or a look, or that drops the height when the picture is
// square.
void designPictures(Table& t) {
  t.design("MainForm.Skin", utf("nine-piece window frame"), {46, 220}, "3.103", windowSkin);
  for (int s = 1; s <= 3; ++s) {
    // The temporary behind qPrintable lives until the whole call ends, and by then the row has its
    // own copy of the name. Storing the pointer in a variable first would leave it dangling.
    t.design(qPrintable(QString("MainForm.Imgclose%1").arg(s)),
             QString("close caption button, look %1").arg(s), {27, 19}, "3.103",
             [s](int w, int h) { return captionButton(true, s, w, h); });
    t.design(qPrintable(QString("MainForm.ImgMin%1").arg(s)),
             QString("minimise caption button, look %1").arg(s), {27, 19}, "3.103",
             [s](int w, int h) { return captionButton(false, s, w, h); });
  }
  t.design("MainForm.ImgIcon", utf("window icon"), {32, 32}, "3.103",
           [](int w, int) { return windowIcon(w); });
  t.design("MainForm.Pic1", utf("table with seat panels and bottom bar"), {1024, 768},
           "3.101, 3.106", tableBackground);
  // One painter serves both screens, so a change to tableBackground has to work at 800 x 600 as
  // well as at 1024 x 768.
  t.design("MainForm.Pic2", utf("table with seat panels and bottom bar, small screen"), {800, 600},
           "3.101", tableBackground);
  t.design("MainForm.Bird", utf("corner picture"), {82, 80}, "3.107", cornerBird);
  t.design("MainForm.Time_Img", utf("countdown clock"), {81, 38}, "3.107", countdownClock);
  t.design("MainForm.VorMa", utf("wild-tile panel, marked 赖子"), {74, 130}, "3.107",
           wildTilePanel);
  t.design("MainForm.OK", utf("ready marker"), {51, 55}, "3.106", readyMark);
  t.design("MainForm.Host", utf("dealer picture 庄"), {32, 32}, "2.106", dealerMark);
  t.design("MainForm.imgLocation", utf("strip behind the chat tools"), {394, 39}, "3.106", strip);
  t.design("MainForm.imgBeishu", utf("dice multiplier 倍"), {40, 24}, "3.107",
           [](int w, int h) { return wordBadge(utf("倍"), w, h); });
  t.design("MainForm.Imgwealth", utf("wealth multiplier 财"), {40, 24}, "3.107",
           [](int w, int h) { return wordBadge(utf("财"), w, h); });
  t.design("MainForm.ImgShuffle", utf("seat-change strip"), {300, 40}, "2.110, 3.108", strip);
  for (int f = 0; f < 3; ++f)
    t.design(qPrintable(QString("MainForm.Picture_ani%1").arg(f)),
             QString("start-of-hand animation, frame %1").arg(f), {111, 133}, "3.106, 4.105",
             [f](int w, int h) { return startAnimation(f, w, h); });
  // The index is both the suffix of the control name and the argument of actionBubble, so Speak1
  // is the opposite seat.
  const char* seats[3] = {"left", "opposite", "right"};
  for (int v = 0; v < 3; ++v)
    t.design(qPrintable(QString("MainForm.Speak%1").arg(v)),
             QString("action bubble, %1 seat").arg(seats[v]), {81, 81}, "5.104, 6.104",
             [v](int w, int h) { return actionBubble(v, w, h); });
  t.design("MainForm.imgTing", utf("ready-hand mark 听"), {24, 24}, "4.106",
           [](int w, int h) { return wordBadge(utf("听"), w, h); });
  t.design("MainForm.pic_Tips", utf("tip panel"), {320, 180}, "1.107, 3.105",
           // White text on a dark ground, below a title band that ends where the text begins.
           [](int w, int h) { return darkPanel(w, h, utf("提示"), 28); });
  t.design("MainForm.btn_Tip_ok", utf("tip OK button"), {70, 30}, "3.105",
           [](int w, int h) { return button(w, h, utf("确定"), N); });
  t.design("MainForm.Pic_prize", utf("prize bar"), {526, 33}, "10.111", prizeBar);
  t.design("MainForm.Pic_buy", utf("cigarette shop"), {353, 297}, "10.108",
           [](int w, int h) { return panel(w, h, utf("香烟商店"), 36); });
  t.design("MainForm.Pic_chipinfo", utf("抽奖说明 panel"), {522, 486}, "10.111",
           [](int w, int h) { return panel(w, h, utf("抽奖说明"), 40); });
  t.design("MainForm.Pic_prizesort", utf("prize ranking panel"), {717, 293}, "10.112",
           prizeRanking);
  t.design("MainForm.Pic_Jadetask", utf("jade task panel"), {200, 70}, "10.105",
           [](int w, int h) { return panel(w, h, utf("翡翠任务"), 24); });
  t.design("MainForm.pic_matchinfo", utf("match information panel"), {200, 80}, "9.207",
           matchInfoPanel);
  t.design("MainForm.Pic_matchDetail", utf("match panel"), {620, 400}, "9.103",
           [](int w, int h) { return matchPanel(utf("比赛"), w, h); });
  t.design("MainForm.Pic_sortDetail", utf("ranking panel"), {620, 400}, "9.103", rankingPanel);
  t.design("MainForm.LMatchShow", utf("last finished match box"), {324, 166}, "9.103",
           lastMatchBox);
  t.design("MainForm.TilePointer", utf("tile pointer"), {32, 32}, "4.107",
           [](int w, int) { return tilePointer(w); });

  t.design("frmExit.Picture", utf("leave dialog"), {300, 170}, "3.110",
           [](int w, int h) { return panel(w, h, utf("退出"), 34); });
  t.design("frmOtherExit.Picture", utf("game-over notice"), {320, 180}, "3.110",
           [](int w, int h) { return panel(w, h, utf("游戏结束"), 34); });
  t.design("frmOtherExit.imgOK", utf("返回大厅 button"), {70, 30}, "3.110",
           [](int w, int h) { return button(w, h, utf("返回大厅"), N); });
  t.design("frmOtherExit.imgCancel", utf("留在桌上 button"), {70, 30}, "3.110",
           [](int w, int h) { return button(w, h, utf("留在桌上"), N, Tone::Wood); });
  t.design("VosSet.Picture", utf("sound settings"), {222, 330}, "3.111", soundSettings);
  t.design("rule.Picture", utf("rules window"), {345, 537}, "3.112", ruleWindow);
  t.design("frmTing.Picture", utf("ready-hand chooser"), {320, 180}, "3.112",
           [](int w, int h) { return panel(w, h, utf("听牌"), 34); });
  t.design("frmTing.imgTing0", utf("潇洒 button"), {61, 31}, "3.112",
           [](int w, int h) { return button(w, h, utf("潇洒"), N); });
  t.design("frmTing.imgTing1", utf("暗听 button"), {61, 31}, "3.112",
           [](int w, int h) { return button(w, h, utf("暗听"), N, Tone::Blue); });
  t.design("Information.Picture", utf("player information"), {220, 170}, "3.105",
           [](int w, int h) { return panel(w, h, utf("玩家信息"), 28); });
  t.design("Score.Picture", utf("score board 战 绩"), {662, 506}, "5.108", scoreBoard);
  t.design("Hero.Picture", utf("history 历 史"), {666, 482}, "5.108", historyBoard);
  t.design("Talk.Picture", utf("chat log window"), {317, 170}, "8.104",
           [](int w, int h) { return headerPanel(utf("聊天记录"), w, h); });
  t.design("huifu.Picture", utf("quick reply window"), {317, 170}, "8.107",
           [](int w, int h) { return headerPanel(utf("快捷回复"), w, h); });
  t.design("frmBiaoqing.Picture", utf("emoticon picker"), {349, 215}, "8.106", emoticonPicker,
           Format::Gif);
  for (int v = 0; v < 4; ++v) {
    // Four views share three sizes: view 0 has 174 x 92, view 1 has 198 x 92, and views 2 and 3
    // both have 208 x 104.
    const QSize size = v == 0 ? QSize(174, 92) : v == 1 ? QSize(198, 92) : QSize(208, 104);
    t.design(
        qPrintable(QString("frmSpeakBox.imgSpeakBox%1").arg(v)),
        QString("speech bubble, view %1").arg(v), size, "8.105",
        [v](int w, int h) { return speakBox(v, w, h); }, Format::Gif);
  }
  t.design("FrmGoods.Picture", utf("goods window"), {435, 310}, "10.115", goodsWindowDesign);
  t.design("FrmGoods.ImgSelected", utf("goods selection frame"), {58, 58}, "10.115",
           selectionFrame);
  t.design("exchangeFrm.Picture", utf("jade prize catalogue"), {520, 484}, "10.116",
           // A dark ground inside the frame: the prize names are white, the costs green.
           [](int w, int h) { return darkPanel(w, h, utf("翡翠兑奖"), 40); });
}

}  // namespace

// The order of these calls is the order of the rows, and the design contact sheet places its
// pictures in that order.
std::vector<ArtEntry> artTable() {
  Table t;
  commandBar(t);
  tablePictures(t);
  tilePictures(t);
  windowsAndItems(t);
  spriteSheets(t);
  designPictures(t);
  // rows is a member of a local object, not a local itself, so without std::move the return would
  // copy the rows with their closures.
  return std::move(t.rows);
}

}  // namespace artgen
