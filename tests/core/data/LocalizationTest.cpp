/*
 * Tests which language the game speaks and how its texts are found. LanguageSettings takes the
 * saved choice if it is a known name, otherwise the device locale, otherwise English; only Set
 * saves a choice and announces it with ChangeLge. Localization loads the file of the current
 * language at the next lookup and keeps it until the language changes. The fixture replaces the
 * preference store, the device language and, where needed, the text files, so results do not
 * depend on the machine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "core/bus/MsgRstInt.h"
#include "core/data/LanguageSettings.h"
#include "core/data/Localization.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "support/BusFixture.h"

namespace {

using core::LanguageSettings;
using core::Localization;

// A fresh bus, an in-memory preference store, a scripted device language and
// in-memory text files.
class LocalizationTest : public test::BusFixture {
protected:
    // The base SetUp has to come first, because AddHandler below needs the bus it prepares.
    void SetUp() override {
        BusFixture::SetUp();
        core::PlayerPrefsMgr::SetStore(&store_);
        // Fixes the device language to English as a starting point; tests call Device again to
        // change it.
        Device("en_US.UTF-8");
        AddHandler().Listen(core::MsgId::ChangeLge, [this](core::IMsg&) -> core::IMsgResult* {
            // Counts the announcements, so a test can tell a language change that was sent out
            // from one that was not.
            ++changes_;
            return core::MsgRstInt::Get(1);
        });
    }

    void Device(std::string locale) {
        // The function is kept and called later, so it holds its own copy of the locale.
        LanguageSettings::SetDeviceSource([locale] { return locale; });
    }

    // PlayerPrefsMgr is given a pointer to this store, so it must live as long as a test reads or
    // writes preferences.
    engine::MemoryPrefStore store_;
    int changes_ = 0;
};

TEST_F(LocalizationTest, AGermanDeviceSpeaksGermanUntilThePlayerChoosesFrench) {
    Device("de_DE.UTF-8");
    // Key and text are split at the equals sign; the square brackets are an ordinary part of the
    // key.
    engine::Assets::SetMemoryFile("cfg/locales/de", "继续[大]=WEITER\n");
    engine::Assets::SetMemoryFile("cfg/locales/fr", "继续[大]=CONTINUER\n");

    EXPECT_EQ(LanguageSettings::Current(), "German");
    // The index is the place in the language table, where German is at 10 and French at 4.
    EXPECT_EQ(LanguageSettings::CurrentIndex(), 10);
    EXPECT_EQ(LanguageSettings::FileCode(LanguageSettings::Current()), "de");
    EXPECT_EQ(Localization::Get("继续[大]"), std::optional<std::string>("WEITER"));
    EXPECT_EQ(core::PlayerPrefsMgr::GetString("lge"), "");  // the device language is not saved

    LanguageSettings::Set("French");
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(core::PlayerPrefsMgr::GetString("lge"), "French");
    // Set does not load the new file. The German texts stay in memory until Get notices that the
    // language has changed.
    EXPECT_EQ(Localization::LoadedLanguage(), "German");  // reloaded lazily, at the next lookup
    EXPECT_EQ(Localization::Get("继续[大]"), std::optional<std::string>("CONTINUER"));
    EXPECT_EQ(Localization::LoadedLanguage(), "French");
    EXPECT_EQ(LanguageSettings::CurrentIndex(), 4);

    // The next start reads the saved choice, whatever the device says.
    LanguageSettings::ResetForTests();
    // A device in another language shows which source wins: without the saved choice this would
    // give Japanese.
    Device("ja_JP");
    EXPECT_EQ(LanguageSettings::Current(), "French");
}

TEST_F(LocalizationTest, AnUnknownDeviceLanguageFallsBackToEnglishAndSavesNothing) {
    for (const char* locale : {"sw_KE.UTF-8", "C", "", "POSIX", "xx"}) {
        SCOPED_TRACE(locale);
        // Forgets the language found in the previous round, so that each locale is judged afresh.
        LanguageSettings::ResetForTests();
        Device(locale);
        EXPECT_EQ(LanguageSettings::Current(), "English");
        EXPECT_EQ(LanguageSettings::CurrentIndex(), 0);
    }
    // No string is waiting to be written and no change was announced: falling back is not a choice
    // of the player.
    EXPECT_EQ(core::PlayerPrefsMgr::DirtyStringCount(), 0u);
    EXPECT_EQ(changes_, 0);
}

TEST_F(LocalizationTest, ADamagedSavedChoiceFallsBackAsOnAFirstStart) {
    // Saved names must match exactly. Lower case, a trailing space and a file code in place of the
    // name are all refused.
    for (const char* saved : {"Klingon", "english", "German ", "zh-CHS"}) {
        SCOPED_TRACE(saved);
        // The manager is reset before the store is changed and connected again afterwards, so that
        // no value held from an earlier round is read.
        core::PlayerPrefsMgr::ResetForTests();
        store_.SetString("lge", saved);
        core::PlayerPrefsMgr::SetStore(&store_);
        LanguageSettings::ResetForTests();
        // Korean and not English, so that the fallback to the device can be told from the last
        // resort.
        Device("ko_KR");
        EXPECT_EQ(LanguageSettings::Current(), "Korean");
    }
    // The same steps with a known name, to show that the cases above fail because of the name and
    // not because of the way they are set up.
    core::PlayerPrefsMgr::ResetForTests();
    store_.SetString("lge", "Vietnamese");
    core::PlayerPrefsMgr::SetStore(&store_);
    LanguageSettings::ResetForTests();
    EXPECT_EQ(LanguageSettings::Current(), "Vietnamese");
}

TEST_F(LocalizationTest, AnUnknownNameIsNotSetNorAnnounced) {
    // The capture has to exist before Set runs, or the error it logs would be missed.
    test::LogCapture log;
    LanguageSettings::Set("Latin");
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(LanguageSettings::Current(), "English");
    EXPECT_EQ(core::PlayerPrefsMgr::GetString("lge"), "");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(LocalizationTest, DeviceLocalesMapToTheThirteenLanguages) {
    struct Case {
        const char* locale;
        const char* want;  // nullptr: not one of ours
    };
    // The language comes from the part before the first - or _, in either case, and an encoding or
    // @ suffix is ignored. For Chinese the script goes before the region, so zh-Hant-CN is
    // Traditional although CN alone means Simplified. "in" is the old code for Indonesian. Full
    // names such as "German" pass through, while "zhx" does not count as zh.
    const Case cases[] = {
        {"zh-Hans", "ChineseSimplified"},
        {"zh_CN", "ChineseSimplified"},
        {"zh_SG.GB2312", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh-TW", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant-CN", "ChineseTraditional"},
        {"zh-MO", "ChineseTraditional"},
        {"in", "Indonesian"},
        {"in_ID", "Indonesian"},
        {"id-ID", "Indonesian"},
        {"pt-BR", "Portuguese"},
        {"pt_PT.UTF-8", "Portuguese"},
        {"de_AT@euro", "German"},
        {"DE", "German"},
        {"ru_RU", "Russian"},
        {"fr_CA", "French"},
        {"es-419", "Spanish"},
        {"ja_JP.eucJP", "Japanese"},
        {"ar_EG", "Arabic"},
        {"ko", "Korean"},
        {"vi_VN", "Vietnamese"},
        {"en_GB", "English"},
        {"German", "German"},
        {"ChineseTraditional", "ChineseTraditional"},
        {"it_IT", nullptr},
        {"C.UTF-8", nullptr},
        {"", nullptr},
        {"zhx", nullptr},
        {"-", nullptr},
    };
    for (const Case& c : cases) {
        auto got = LanguageSettings::FromLocale(c.locale);
        if (c.want == nullptr) {
            // An unknown locale gives no value and not English; the fallback is decided elsewhere,
            // in Current.
            EXPECT_FALSE(got.has_value()) << c.locale;
        } else {
            EXPECT_EQ(got, std::optional<std::string_view>(c.want)) << c.locale;
        }
    }
}

TEST_F(LocalizationTest, TheLanguageTable) {
    const auto languages = LanguageSettings::Languages();
    ASSERT_EQ(languages.size(), 13u);
    ASSERT_EQ(LanguageSettings::DisplayNames().size(), 13u);
    // The order matters as much as the codes, because NameAt, CurrentIndex and DisplayNames all
    // use the place in this table.
    const char* codes[] = {"en", "zh-CHS", "zh-TW", "ru", "fr", "es", "ja",
                           "ar", "ko",     "pt",    "de", "id", "vi"};
    for (size_t i = 0; i < languages.size(); ++i) {
        EXPECT_EQ(languages[i].fileCode, codes[i]);
        EXPECT_EQ(LanguageSettings::DisplayNames()[i], languages[i].displayName);
        EXPECT_EQ(LanguageSettings::NameAt(static_cast<int32_t>(i)), languages[i].name);
    }
    EXPECT_EQ(LanguageSettings::DisplayNames()[10], "Deutsche");
    // 13 is one past the last index. It and a negative index give an empty name instead of reading
    // outside the table.
    EXPECT_EQ(LanguageSettings::NameAt(13), "");
    EXPECT_EQ(LanguageSettings::NameAt(-1), "");
    // An unknown name gets the English file, in line with the fallback of Current.
    EXPECT_EQ(LanguageSettings::FileCode("Klingon"), "en");
}

TEST_F(LocalizationTest, TheTextFileFormat) {
    const std::string bom = "\xEF\xBB\xBF";
    // The byte-order mark at the start is dropped, and \r\n, \n and a lone \r each end a line.
    // White space around a key is removed, including U+3000 and U+00A0, but the text behind the
    // equals sign is kept as written. The last line needs no line end.
    engine::Assets::SetMemoryFile("cfg/locales/en",
                                  bom +
                                      "title = Hello\r\n"
                                      "two=between=after\n"
                                      "\xE3\x80\x80 wide\xC2\xA0\t=spaces trimmed from keys\r"
                                      "no equals sign here\n"
                                      "\n"
                                      "empty=\n"
                                      "=no key\n"
                                      "last=end");
    test::LogCapture log;
    // The space after the equals sign belongs to the text, so " Hello" keeps it.
    EXPECT_EQ(Localization::Get("title"), std::optional<std::string>(" Hello"));
    // A second equals sign ends the text; "after" is dropped.
    EXPECT_EQ(Localization::Get("two"), std::optional<std::string>("between"));
    EXPECT_EQ(Localization::Get("wide"), std::optional<std::string>("spaces trimmed from keys"));
    EXPECT_EQ(Localization::Get("last"), std::optional<std::string>("end"));
    // The empty line, the line without an equals sign and the one without a key are passed over
    // without an error.
    EXPECT_TRUE(log.errors.empty());

    // An empty text is found; a missing key is none and logged.
    EXPECT_EQ(Localization::Get("empty"), std::optional<std::string>(""));
    EXPECT_EQ(Localization::Get("missing"), std::nullopt);
    // The line "=no key" made no entry, so the empty key finds nothing.
    EXPECT_EQ(Localization::Get(""), std::nullopt);
    EXPECT_EQ(Localization::Get("title "), std::nullopt);  // lookups compare byte for byte
    EXPECT_TRUE(log.HasError("没查到：missing"));
    // One error for each failed lookup: "missing", the empty key and "title " with its trailing
    // space.
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST_F(LocalizationTest, TheFileIsReadOncePerLanguage) {
    engine::Assets::SetMemoryFile("cfg/locales/en", "k=first\n");
    EXPECT_EQ(Localization::Get("k"), std::optional<std::string>("first"));
    // The new contents go unnoticed, because a loaded language is not read again while it stays
    // current.
    engine::Assets::SetMemoryFile("cfg/locales/en", "k=second\n");
    EXPECT_EQ(Localization::Get("k"), std::optional<std::string>("first"));

    LanguageSettings::Set("English");  // the same language again: announced, not reloaded
    // Set announces even a choice that changes nothing, so a listener may be called without any
    // new texts.
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(Localization::Get("k"), std::optional<std::string>("first"));
}

TEST_F(LocalizationTest, AMissingFileLeavesEveryLookupEmptyUntilTheLanguageChanges) {
    Device("vi_VN");
    engine::Assets::SetMemoryFile("cfg/locales/en", "k=text\n");
    // Nothing on disk either: the real files stand in another folder.
    struct RootGuard {
        // Read before SetRoot below changes it. The destructor puts the folder back however the
        // test ends, so later tests find the real files.
        std::string saved = engine::Assets::Root();
        ~RootGuard() { engine::Assets::SetRoot(saved); }
    } guard;
    engine::Assets::SetRoot("/nonexistent-for-this-test");
    test::LogCapture log;
    EXPECT_EQ(Localization::Get("k"), std::nullopt);
    // Asking again gives the same empty answer. The English text is not used in place of the
    // Vietnamese one, though it is available.
    EXPECT_EQ(Localization::Get("k"), std::nullopt);
    EXPECT_TRUE(log.HasError("语言文件不存在：cfg/locales/vi"));
    LanguageSettings::Set("English");
    // The new language triggers a new load, and the in-memory file is found although the root
    // folder does not exist.
    EXPECT_EQ(Localization::Get("k"), std::optional<std::string>("text"));
}

// A key with a broken UTF-8 sequence keeps its bytes, and the line is named in the log.
TEST(LocalizationParse, AKeyWithBrokenUtf8IsKeptAsBytesAndLogged) {
    test::LogCapture log;
    // The literal is split before "bad" because b, a and d are hex digits and would otherwise be
    // read as part of the \xA0 escape.
    const auto pairs = Localization::ParseFile(
        "good=1\n\xC0\xA0"
        "bad\xFF=2\n");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].first,
              "\xC0\xA0"
              "bad\xFF");
    EXPECT_EQ(pairs[1].second, "2");
    ASSERT_EQ(log.others.size(), 1u);
    EXPECT_EQ(log.others[0], "语言文件键含无效的UTF-8，按原字节保留：第2行");
}

TEST(LocalizationTrim, UnicodeWhiteSpaceIsTrimmedAndOtherTextKept) {
    struct Case {
        std::string in;
        std::string want;
    };
    // White space is recognised by whole characters and removed only at the two ends, so "a b"
    // keeps its space and a text of nothing but U+3000 becomes empty. A broken sequence stops the
    // trimming on its side: in the surrogate case, even the plain space inside the text stays.
    const Case cases[] = {
        {"  key\t", "key"},
        {"\xE3\x80\x80key\xE3\x80\x80", "key"},          // U+3000
        {"\xE2\x80\x83\xC2\xA0key\xE2\x80\xAF", "key"},  // U+2003, U+00A0, U+202F
        {"a b", "a b"},
        {"\xE3\x80\x80", ""},
        {"继续[大]\xE3\x80\x80", "继续[大]"},
        {"\xEF\xBB\xBFkey", "\xEF\xBB\xBFkey"},  // a byte-order mark inside a line is not white space
        {"\xE3\x80", "\xE3\x80"},                // a broken sequence stays as it is
        // Overlong forms of a space, NEL and U+3000 are broken sequences, not white space.
        {"\xC0\xA0key\xE0\x80\xA0", "\xC0\xA0key\xE0\x80\xA0"},
        {"\xE0\x82\x85key\xF0\x83\x80\x80", "\xE0\x82\x85key\xF0\x83\x80\x80"},
        {"\xED\xA0\x80key \xF4\x90\x80\x80", "\xED\xA0\x80key \xF4\x90\x80\x80"},  // surrogate, past U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::TrimWhiteSpace(c.in), c.want) << c.in;
    }
}

}  // namespace
