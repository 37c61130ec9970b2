#include "common/ini_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/profile_file.h"
#include "platform/files.h"

namespace zq {

// Reaches the private path helpers of classIniFile.
struct IniFileInternals {
  static QString JoinPath(const QString& folder, const QString& file) {
    return classIniFile::JoinPath(folder, file);
  }
  static void SetIniPath(classIniFile& ini, const QString& folder, const QString& file) {
    ini.SetIniPath(folder, file);
  }
};

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class IniFileTest : public ::testing::Test {
 protected:
  QString pathOf(const QString& name) const { return dir.filePath(name); }

  void put(const QString& name, const QByteArray& bytes) {
    QFile f(pathOf(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }

  QByteArray read(const QString& name) const {
    QFile f(pathOf(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
  }

  classIniFile iniAt(const QString& name) {
    classIniFile ini(files);
    ini.setINIFileName(pathOf(name));
    return ini;
  }

  QTemporaryDir dir;
  DiskFiles files{dir.path()};
};

TEST_F(IniFileTest, GbkRoundTrip) {
  // U+4E5A is 0x81 0x5D in GBK and U+4E55 is 0x81 0x5B: their second bytes are "]" and "[".
  const QString bracketTrail = QString(QChar(0x4E5A)) + QChar(0x4E55);
  struct Case {
    QString section, key, value;
  } cases[] = {
      {u8("中文"), u8("名"), u8("张三")},
      {bracketTrail, bracketTrail + "k", u8(" 值 ") + bracketTrail},
      {"plain", "count( 5 )( 12 )", u8("第一行=还有等号")},
      {"a]b", "k", "v"},  // a header's name runs to its last "]"
  };
  auto ini = iniAt("round.ini");
  for (const auto& c : cases) ASSERT_TRUE(ini.WriteIniKey(c.section, c.key, c.value));

  EXPECT_EQ(
      read("round.ini"),
      QByteArray("[\xD6\xD0\xCE\xC4]\r\n"
                 "\xC3\xFB=\xD5\xC5\xC8\xFD\r\n"
                 "[\x81\x5D\x81\x5B]\r\n"
                 "\x81\x5D\x81\x5Bk= \xD6\xB5 \x81\x5D\x81\x5B\r\n"
                 "[plain]\r\n"
                 "count( 5 )( 12 )=\xB5\xDA\xD2\xBB\xD0\xD0=\xBB\xB9\xD3\xD0\xB5\xC8\xBA\xC5\r\n"
                 "[a]b]\r\n"
                 "k=v\r\n"));

  auto again = iniAt("round.ini");  // a fresh object reads the file anew
  for (const auto& c : cases) {
    EXPECT_EQ(again.GetIniKey(c.section, c.key), c.value.trimmed()) << c.key.toStdString();
  }
}

TEST_F(IniFileTest, NamesMatchCaseInsensitivelyAndValuesAreTrimmed) {
  put("names.ini",
      "[Player]\r\n"
      "  NickName  =  Tom  \r\n"
      "Level=\t3\t\r\n"
      "[ spaced ]\n"
      "key=first\n"
      "KEY=second\n"
      "[player]\r\n"
      "only=hidden\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"player", "nickname", "Tom"},
      {"PLAYER", " NICKNAME\t", "Tom"},
      {"Player", "level", "3"},
      {"spaced", "key", "first"},
      {" SPACED ", "Key", "first"},
      {"player", "only", ""},  // the first section of a name is the one that counts
      {"player", "key", ""},   // a section ends at the next header
      {"spaced", "only", ""},  // ... also at the header of a section that is not counted
      {"missing", "key", ""},
      {"Player", "missing", ""},
  };
  auto ini = iniAt("names.ini");
  for (const auto& c : cases) {
    EXPECT_EQ(ini.GetIniKey(c.section, c.key), c.value) << c.section << "/" << c.key;
  }

  // A write under other case replaces the value in place; the key keeps its spelling.
  ASSERT_TRUE(ini.WriteIniKey("PLAYER", "nickname", "Jerry"));
  EXPECT_EQ(read("names.ini"),
            "[Player]\r\n"
            "NickName=Jerry\r\n"
            "Level=\t3\t\r\n"
            "[ spaced ]\n"
            "key=first\n"
            "KEY=second\n"
            "[player]\r\n"
            "only=hidden\r\n");
}

TEST_F(IniFileTest, LongValuesComeBackCutTo1023Bytes) {
  const QString zhong = u8("中");
  struct Case {
    QString stored, expected;
  } cases[] = {
      {QString(1200, 'a'), QString(1023, 'a')},
      // The cut would leave the lead byte of 中 alone: it is dropped.
      {QString(1022, 'a') + zhong + QString(100, 'b'), QString(1022, 'a')},
      {QString(1021, 'a') + zhong + QString(100, 'b'), QString(1021, 'a') + zhong},
      // Blanks that end up at the cut are trimmed too.
      {QString(1020, 'a') + "     " + QString(200, 'b'), QString(1020, 'a')},
      // The value is trimmed in the file before it is cut.
      {"   " + QString(1200, 'c'), QString(1023, 'c')},
      {QString(511, zhong[0]) + "x", QString(511, zhong[0]) + "x"},
  };
  auto ini = iniAt("long.ini");
  for (const auto& c : cases) {
    ASSERT_TRUE(ini.WriteIniKey("s", "k", c.stored));
    EXPECT_EQ(ini.GetIniKey("s", "k"), c.expected) << c.stored.size();
  }
}

TEST_F(IniFileTest, NulCharactersAreDropped) {
  put("nul.ini", QByteArray("[s]\r\nk= a\0b\0 \r\nz=\0\r\n", 20));
  auto ini = iniAt("nul.ini");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "ab");
  EXPECT_EQ(ini.GetIniKey("s", "z"), "");
}

TEST_F(IniFileTest, DeletingWhatIsNotThereChangesNothing) {
  const QByteArray original =
      "; comment\n"
      "[s]\r\n"
      "a=1\r\n"
      "odd\r\n"
      "[t]\n"
      "b=2";
  put("same.ini", original);
  auto ini = iniAt("same.ini");
  EXPECT_TRUE(ini.DelIniKey("s", "nope"));
  EXPECT_TRUE(ini.DelIniKey("nosec", "a"));
  EXPECT_TRUE(ini.DelIniKey("s", "odd"));  // a line without "=" is no key
  EXPECT_TRUE(ini.DelIniSec("nosec"));
  EXPECT_EQ(read("same.ini"), original);

  auto missing = iniAt("missing.ini");
  EXPECT_TRUE(missing.DelIniKey("s", "a"));
  EXPECT_TRUE(missing.DelIniSec("s"));
  EXPECT_FALSE(QFileInfo::exists(pathOf("missing.ini")));
}

TEST_F(IniFileTest, DeleteKeyRemovesOnlyItsLines) {
  put("delkey.ini",
      "[s]\r\n"
      "a=1\r\n"
      "; note\r\n"
      "B=2\r\n"
      "b=3\r\n"
      "[t]\r\n"
      "b=4\r\n");
  auto ini = iniAt("delkey.ini");
  ASSERT_TRUE(ini.DelIniKey("S", "b"));
  EXPECT_EQ(read("delkey.ini"),
            "[s]\r\n"
            "a=1\r\n"
            "; note\r\n"
            "[t]\r\n"
            "b=4\r\n");
  EXPECT_EQ(ini.GetIniKey("s", "b"), "");
  EXPECT_EQ(ini.GetIniKey("t", "b"), "4");
}

TEST_F(IniFileTest, DeleteSectionRemovesExactlyIt) {
  put("delsec.ini",
      "; head\r\n"
      "[a]\r\n"
      "x=1\r\n"
      "[B]\r\n"
      "y=2\r\n"
      "; inside b\r\n"
      "\r\n"
      "[c]\n"
      "z=3\n"
      "[b]\r\n"
      "w=4");
  auto ini = iniAt("delsec.ini");
  ASSERT_TRUE(ini.DelIniSec("b"));
  EXPECT_EQ(read("delsec.ini"),
            "; head\r\n"
            "[a]\r\n"
            "x=1\r\n"
            "[c]\n"
            "z=3\n");
  EXPECT_EQ(ini.GetIniKey("b", "y"), "");
  EXPECT_EQ(ini.GetIniKey("b", "w"), "");
  EXPECT_EQ(ini.GetIniKey("c", "z"), "3");
}

TEST_F(IniFileTest, WritesKeepEveryOtherLineByteForByte) {
  put("keep.ini",
      "; top comment\n"
      "loose=before any section\r\n"
      "[one]\r\n"
      "a=1\r\n"
      "odd line\r\n"
      "\r\n"
      "; end of one\r\n"
      "[two]\n"
      "x = 9\n"
      "\xD6\xD0=\xCE\xC4\n"
      "[empty]\n");
  auto ini = iniAt("keep.ini");
  ASSERT_TRUE(ini.WriteIniKey("one", "b", "2"));            // added after the last key line
  ASSERT_TRUE(ini.WriteIniKey("two", "x", "10"));           // replaced in place
  ASSERT_TRUE(ini.WriteIniKey("empty", "e", "5"));          // right after the header
  ASSERT_TRUE(ini.WriteIniKey("three", "k", "v"));          // a new section at the end
  ASSERT_TRUE(ini.WriteIniKey("two", u8("中"), u8("文")));  // same value: the line stays as is
  EXPECT_EQ(read("keep.ini"),
            "; top comment\n"
            "loose=before any section\r\n"
            "[one]\r\n"
            "a=1\r\n"
            "b=2\r\n"
            "odd line\r\n"
            "\r\n"
            "; end of one\r\n"
            "[two]\n"
            "x=10\r\n"
            "\xD6\xD0=\xCE\xC4\n"
            "[empty]\n"
            "e=5\r\n"
            "[three]\r\n"
            "k=v\r\n");
  EXPECT_EQ(ini.GetIniKey("two", u8("中")), u8("文"));
}

// Several keys of a section written at once land as one write after another would put them:
// present keys in place (whatever their spelling), new ones in order after the section's last
// key line, a key given twice once with its last value, a key that cannot be stored left out.
TEST(ProfileFileTest, SeveralKeysAtOnceWriteAsOneAfterAnother) {
  const std::vector<std::pair<QString, QString>> keys{
      {"b", "2"}, {" A ", "new a"}, {"c", "3"}, {"bad=key", "x"}, {"b", "again"}, {"d", "4\r\n5"}};
  const QByteArray files[] = {
      "",
      "[s]",
      "[s]\r\na=1",
      "\xEF\xBB\xBF[S]\r\na = 1\r\n; note\r\n[t]\r\nb=0\r\n",
      "[t]\nx=1\n[s]\nodd line\na=1\nA=shadowed\n\n[s]\nb=second section\n",
  };
  for (const QByteArray& file : files) {
    SCOPED_TRACE(file.toStdString());
    ProfileFile oneByOne(file);
    bool allStored = true;
    for (const auto& [key, value] : keys)
      allStored = oneByOne.setValue(u"s", key, value) && allStored;
    ProfileFile atOnce(file);
    EXPECT_EQ(atOnce.setValues(u"s", keys), allStored);
    EXPECT_FALSE(allStored);
    EXPECT_EQ(atOnce.bytes(), oneByOne.bytes());
    const ProfileValues read(atOnce.bytes());
    EXPECT_EQ(read.rawValue(u"s", u"a"), QByteArray("new a"));
    EXPECT_EQ(read.rawValue(u"s", u"b"), QByteArray("again"));
    EXPECT_EQ(read.rawValue(u"s", u"d"), QByteArray("4  5"));
  }
  ProfileFile untouched(QByteArray("[t]\r\n"));
  EXPECT_FALSE(untouched.setValues(u"s", {{"[no", "x"}}));
  EXPECT_EQ(untouched.bytes(), "[t]\r\n") << "no section is made for nothing stored";
}

TEST_F(IniFileTest, FileIsCreatedByTheFirstWrite) {
  auto ini = iniAt("new.ini");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
  ASSERT_TRUE(ini.WriteIniKey("s", "k", "v"));
  EXPECT_EQ(read("new.ini"), "[s]\r\nk=v\r\n");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "v");
}

TEST_F(IniFileTest, FailedWritesCreateNothing) {
  auto ini = iniAt("no/such/folder/x.ini");
  EXPECT_FALSE(ini.WriteIniKey("s", "k", "v"));
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
  EXPECT_FALSE(QFileInfo::exists(pathOf("no")));

  classIniFile unnamed(files);
  EXPECT_FALSE(unnamed.WriteIniKey("s", "k", "v"));
  EXPECT_EQ(unnamed.GetIniKey("s", "k"), "");
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Files whose reads fail although the file is there, as for a file the user may not read.
class UnreadableFiles final : public Files {
 public:
  explicit UnreadableFiles(Files& disk) : disk_(disk) {}
  QString programFolder() const override { return disk_.programFolder(); }
  QString resolve(const QString& path) const override { return disk_.resolve(path); }
  bool exists(const QString& path) const override { return disk_.exists(path); }
  std::optional<QByteArray> readAll(const QString&) const override { return std::nullopt; }
  bool write(const QString& path, const QByteArray& bytes) override {
    return disk_.write(path, bytes);
  }
  bool replaceAtomically(const QString& path, const QByteArray& bytes) override {
    return disk_.replaceAtomically(path, bytes);
  }
  bool remove(const QString& path) override { return disk_.remove(path); }

 private:
  Files& disk_;
};

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
  put("locked.ini", "[s]\r\nk=v\r\n");
  UnreadableFiles unreadable(files);
  classIniFile ini(unreadable);
  ini.setINIFileName(pathOf("locked.ini"));
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
  EXPECT_FALSE(ini.WriteIniKey("s", "other", "1"));
  EXPECT_FALSE(ini.DelIniSec("s"));
  EXPECT_EQ(read("locked.ini"), "[s]\r\nk=v\r\n");
}

// The program's files, counting how often a file is read whole.
class CountingFiles final : public Files {
 public:
  explicit CountingFiles(Files& disk) : disk_(disk) {}
  QString programFolder() const override { return disk_.programFolder(); }
  QString resolve(const QString& path) const override { return disk_.resolve(path); }
  bool exists(const QString& path) const override { return disk_.exists(path); }
  std::optional<FileStamp> stamp(const QString& path) const override { return disk_.stamp(path); }
  std::optional<QByteArray> readAll(const QString& path) const override {
    ++reads;
    return disk_.readAll(path);
  }
  bool write(const QString& path, const QByteArray& bytes) override {
    return disk_.write(path, bytes);
  }
  bool replaceAtomically(const QString& path, const QByteArray& bytes) override {
    return disk_.replaceAtomically(path, bytes);
  }
  bool remove(const QString& path) override { return disk_.remove(path); }

  mutable int reads = 0;

 private:
  Files& disk_;
};

class IniCacheTest : public IniFileTest {
 protected:
  // The file's modification time set to a second of 2020 and `ns` nanoseconds.
  void setModified(const QString& name, long ns) {
    const timespec times[2] = {{1577836800, 0}, {1577836800, ns}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(pathOf(name)).constData(), times, 0), 0);
  }
  classIniFile countedAt(const QString& name) {
    classIniFile ini(counting);
    ini.setINIFileName(pathOf(name));
    return ini;
  }

  CountingFiles counting{files};
};

TEST_F(IniCacheTest, AnUnchangedFileIsReadOnce) {
  QByteArray text = "[s]\r\n";
  for (int k = 0; k < 50; ++k) text += QStringLiteral("k%1=v%1\r\n").arg(k).toLatin1();
  put("many.ini", text);
  auto ini = countedAt("many.ini");
  for (int round = 0; round < 3; ++round)
    for (int k = 0; k < 50; ++k)
      ASSERT_EQ(ini.GetIniKey("s", QStringLiteral("k%1").arg(k)), QStringLiteral("v%1").arg(k));
  EXPECT_EQ(ini.GetIniKey("s", "missing"), "");
  EXPECT_EQ(ini.GetIniKey("other", "k1"), "");
  EXPECT_EQ(counting.reads, 1);
}

// Whatever changes the file, the next read sees it: a write through the object, a rewrite of
// the same size that only its modification time tells apart (to the nanosecond), a file put in
// its place with the same size and time, and a file removed.
TEST_F(IniCacheTest, AChangedFileIsReadAgain) {
  put("c.ini", "[s]\r\nk=aaa\r\n");
  setModified("c.ini", 5);
  auto ini = countedAt("c.ini");
  ASSERT_EQ(ini.GetIniKey("s", "k"), "aaa");

  ASSERT_TRUE(ini.WriteIniKey("s", "k", "bbb"));
  EXPECT_EQ(ini.GetIniKey("s", "k"), "bbb") << "written through the object";

  put("c.ini", "[s]\r\nk=ccc\r\n");
  setModified("c.ini", 5);
  ASSERT_EQ(ini.GetIniKey("s", "k"), "ccc");
  put("c.ini", "[s]\r\nk=ddd\r\n");
  setModified("c.ini", 6);
  EXPECT_EQ(ini.GetIniKey("s", "k"), "ddd") << "one nanosecond later";

  ASSERT_TRUE(files.replaceAtomically(pathOf("c.ini"), "[s]\r\nk=eee\r\n"));
  setModified("c.ini", 6);
  EXPECT_EQ(ini.GetIniKey("s", "k"), "eee") << "another file of the same size and time";

  ASSERT_TRUE(QFile::remove(pathOf("c.ini")));
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");

  const int reads = counting.reads;
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
  put("c.ini", "[s]\r\nk=fff\r\n");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "fff");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "fff");
  EXPECT_EQ(counting.reads, reads + 2) << "a missing file is looked for, not cached";
}

TEST_F(IniFileTest, JoinPathUsesExactlyOneBackslash) {
  struct Case {
    const char *folder, *file, *joined;
  } cases[] = {
      {"C:\\game\\\\", "\\info.qx", "C:\\game\\info.qx"},
      {"C:\\game", "info.qx", "C:\\game\\info.qx"},
      {"game\\", "\\\\\\info.qx", "game\\info.qx"},
      {"", "info.qx", "\\info.qx"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IniFileInternals::JoinPath(c.folder, c.file), c.joined) << c.folder << " " << c.file;
  }
}

TEST_F(IniFileTest, BackslashPathsReachTheFile) {
  classIniFile ini(files);
  IniFileInternals::SetIniPath(ini, dir.path() + "\\\\", "\\chat.ini");
  EXPECT_EQ(ini.INIFileName(), dir.path() + "\\chat.ini");
  ASSERT_TRUE(ini.WriteIniKey("s", "k", "v"));
  EXPECT_EQ(read("chat.ini"), "[s]\r\nk=v\r\n");

  // A relative path lies in the program folder.
  classIniFile relative(files);
  relative.setINIFileName("sub\\..\\chat.ini");
  EXPECT_EQ(relative.GetIniKey("s", "k"), "v");
}

TEST_F(IniFileTest, BadBytesAndATruncatedLastLineStillRead) {
  // 0x81 followed by a blank or "=" is no GBK pair: each such pair reads as U+FFFD, and the
  // "=" inside it is not the key's end. The last line has no line end and ends in a lone lead.
  const QByteArray original =
      "\xEF\xBB\xBF[s]\r\n"
      "k=\x81 ab\r\n"
      "[x\x81\x5D\r\n"  // ends in a two-byte character, not in "]": no header
      "after=1\r\n"
      "bad\x81=x=v\r\n"
      "last=\xFF";
  put("bad.ini", original);
  auto ini = iniAt("bad.ini");
  const QString bad(QChar(0xFFFD));
  EXPECT_EQ(ini.GetIniKey("s", "k"), bad + "ab");
  EXPECT_EQ(ini.GetIniKey("s", "bad" + bad + "x"), "v");
  EXPECT_EQ(ini.GetIniKey("s", "last"), bad);
  EXPECT_EQ(ini.GetIniKey("s", "after"), "1");

  ASSERT_TRUE(ini.WriteIniKey("s", "new", "1"));
  EXPECT_EQ(read("bad.ini"), original + "\r\nnew=1\r\n");
}

TEST_F(IniFileTest, TextThatWouldBreakTheFileIsKeptOnItsLine) {
  auto ini = iniAt("lines.ini");
  ASSERT_TRUE(ini.WriteIniKey("s", "name", "Tom\r\n[evil]\r\nx=1"));
  EXPECT_EQ(ini.GetIniKey("s", "name"), "Tom  [evil]  x=1");
  EXPECT_EQ(ini.GetIniKey("evil", "x"), "");

  // Names that could never be found again are refused and the file stays as it was.
  const QByteArray before = read("lines.ini");
  EXPECT_FALSE(ini.WriteIniKey("s\r\n[t]", "k", "v"));
  EXPECT_FALSE(ini.WriteIniKey("s", "a=b", "v"));
  EXPECT_FALSE(ini.WriteIniKey("s", "[k]", "v"));
  EXPECT_FALSE(ini.WriteIniKey("s", "; k", "v"));
  EXPECT_EQ(read("lines.ini"), before);
}

}  // namespace
}  // namespace zq
