// The whole program in-process: the real game starts on a fresh save, a bad packaged file, a
// save or settings file that cannot be used is reported in one line naming it and the run
// fails, a script runs from standard input, and nothing that goes wrong ends in a crash.
#include "game/App.h"

#include "engine/io/FolderLock.h"
#include "game/CommandLine.h"
#include "support/TestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code;
    std::string out, err;
};

Result runRustmere(std::vector<std::string> args, const std::string& stdinText = "") {
    args.insert(args.begin(), "rustmere");
    std::vector<const char*> argv;
    for (auto& a : args)
        argv.push_back(a.c_str());
    std::istringstream in(stdinText);
    std::ostringstream out, err;
    int code = rm::game::runApp(int(argv.size()), argv.data(), in, out, err);
    return {code, out.str(), err.str()};
}

// A private copy of the packaged files, to break one at a time, and a data folder of its own.
class AppTest : public ::testing::Test {
  protected:
    AppTest() {
        fs::copy(fs::path(RUSTMERE_ASSETS_DIR), assets(), fs::copy_options::recursive);
        // The settings file that --settings names below must exist; an empty one changes nothing.
        write(tmp / "settings.json", "{}");
        // The run's log goes to this test's own folder, not the user's.
        keepEnv("XDG_STATE_HOME", (tmp / "state").string());
    }
    // Sets (or with nullopt clears) an environment variable until the test ends.
    void keepEnv(const std::string& name, const std::optional<std::string>& value) { env_.set(name, value); }
    fs::path logFile() const { return tmp / "state/rustmere/rustmere.log"; }
    fs::path assets() const { return tmp / "assets"; }
    fs::path data() const { return tmp / "data"; }
    Result headless(std::vector<std::string> extra, const std::string& stdinText = "") {
        std::vector<std::string> args = {"--headless",
                                         "--assets",
                                         assets().string(),
                                         "--data-dir",
                                         data().string(),
                                         "--settings",
                                         (tmp / "settings.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runRustmere(args, stdinText);
    }
    void write(const fs::path& file, const std::string& text) {
        std::ofstream f(file, std::ios::trunc | std::ios::binary);
        f << text;
    }
    static std::string read(const fs::path& file) {
        std::ifstream f(file, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The backups' folder names, in order.
    std::vector<std::string> backupNames() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data() / "backups"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static size_t lines(const std::string& text) {
        return size_t(std::count(text.begin(), text.end(), '\n'));
    }

    rm::test::TempDir tmp;
    rm::test::EnvGuard env_;
};

} // namespace

TEST_F(AppTest, StartsTheRealGameRunsAScriptFromStandardInputAndMakesTheSave) {
    auto r = headless({"--script", "-", "--seed", "5"}, "state\nclick StatusBar ButtonSettings\nstate\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(lines(r.out), 2u) << r.out;
    EXPECT_NE(r.out.find("\"company\":{\"id\":1,\"name\":\"Orvel Garage\"}"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"type\":\"Settings\""), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_regular_file(data() / "db.sqlite"));
    EXPECT_TRUE(fs::is_regular_file(data() / "vx.bin"));
}

TEST_F(AppTest, WithoutAScriptHeadlessRunsTheFirstFrameAndExits) {
    auto r = headless({});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(AppTest, ABadPackagedFileIsNamedAndTheRunFails) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::string error; // how the line begins
        fs::path file;     // what it must name
    };
    // The yard's drawings are checked by the layout's loader, which names the object too.
    const std::string layout = "rustmere: " + (assets() / "scene/yard.json").string() + ": object '";
    const Case cases[] = {
        {"missing map", [&] { fs::remove(assets() / "sprites/map.svg"); }, layout + "Map'",
         assets() / "sprites/map.svg"},
        {"map not a drawing", [&] { write(assets() / "sprites/map.svg", "PK\x03\x04 a zip, not a drawing"); },
         layout + "Map'", assets() / "sprites/map.svg"},
        {"building without a size",
         [&] {
             write(assets() / "sprites/building_warehouse.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
         },
         layout + "Buildings/Warehouse'", assets() / "sprites/building_warehouse.svg"},
        {"missing music", [&] { fs::remove(assets() / "sounds/music_yard.ogg"); }, "rustmere: missing file ",
         assets() / "sounds/music_yard.ogg"},
        {"missing yard layout", [&] { fs::remove(assets() / "scene/yard.json"); },
         "rustmere: ", assets() / "scene/yard.json"},
        {"missing catalogue", [&] { fs::remove_all(assets() / "catalogue"); },
         "rustmere: cannot start: ", assets() / "catalogue"},
        {"missing translation table", [&] { fs::remove(assets() / "localisation.csv"); },
         "rustmere: cannot start: ", assets() / "localisation.csv"},
        {"translation table with a short row",
         [&] {
             std::ofstream(assets() / "localisation.csv", std::ios::app | std::ios::binary)
                 << "\"cut\",\"Cut\"\n";
         },
         "rustmere: cannot start: ", assets() / "localisation.csv"},
        {"translation table with binary bytes",
         [&] {
             std::ofstream(assets() / "localisation.csv", std::ios::app | std::ios::binary)
                 << "\x01\x02\xff\n";
         },
         "rustmere: cannot start: ", assets() / "localisation.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path backup = tmp / "backup";
        fs::remove_all(backup);
        fs::copy(assets(), backup, fs::copy_options::recursive);
        c.breakIt();
        auto r = headless({"--script", "-"}, "state\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.file.string()), std::string::npos) << r.err;
        EXPECT_EQ(lines(r.err), 1u) << r.err;
        EXPECT_TRUE(r.out.empty()) << "no state line from a game that did not start";
        fs::remove_all(assets());
        fs::rename(backup, assets());
    }
}

TEST_F(AppTest, AStartUpThatCannotUseItsFilesSaysWhichInOneLine) {
    // The translation table and the catalogue are named by the stage that read them.
    fs::remove(assets() / "localisation.csv");
    auto r = headless({});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("localisation"), std::string::npos) << r.err;
    fs::copy_file(fs::path(RUSTMERE_ASSETS_DIR) / "localisation.csv", assets() / "localisation.csv");

    // A save that is not a database is named, and left exactly as it was.
    fs::create_directories(data());
    const std::string notADatabase = "these are somebody's notes, not a save\n";
    write(data() / "db.sqlite", notADatabase);
    r = headless({"--script", "-"}, "state\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("rustmere: cannot start: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find((data() / "db.sqlite").string()), std::string::npos) << r.err;
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(read(data() / "db.sqlite"), notADatabase);
}

TEST_F(AppTest, ABrokenSettingsFileIsNamedWithItsLine) {
    write(tmp / "settings.json",
          "{\n  \"storePage\": \"https://store.example\",\n  \"feedbackAddress\": \n}\n");
    auto r = headless({"--script", "-"}, "state\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("rustmere: " + (tmp / "settings.json").string() + ":4:", 0), 0u) << r.err;
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(fs::exists(data() / "db.sqlite")) << "nothing is made before the settings are read";

    // A good file is used: its feedback address reaches the feedback button.
    write(tmp / "settings.json", R"({"feedbackAddress": "help@rustmere.example"})");
    r = headless({"--script", "-"}, "state\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(AppTest, AnUnreadableSpriteOrSoundIsNamed) {
    // A folder where the file should be cannot be read by anyone, root included.
    const fs::path sprite = assets() / "sprites/building_warehouse.svg";
    fs::remove(sprite);
    fs::create_directory(sprite);
    auto r = headless({});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("rustmere: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(sprite.string()), std::string::npos) << r.err;
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    fs::remove(sprite);
    fs::copy_file(fs::path(RUSTMERE_ASSETS_DIR) / "sprites/building_warehouse.svg", sprite);

    const fs::path sound = assets() / "sounds/level_up.ogg";
    fs::remove(sound);
    fs::create_directory(sound);
    r = headless({});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "rustmere: cannot read file " + sound.string() + " (a folder, not a file)\n");
    fs::remove(sound);

    // File permissions stop everyone but root.
    if (::geteuid() != 0) {
        fs::copy_file(fs::path(RUSTMERE_ASSETS_DIR) / "sounds/level_up.ogg", sound);
        fs::permissions(assets() / "sprites/map.svg", fs::perms::none);
        r = headless({});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find((assets() / "sprites/map.svg").string()), std::string::npos) << r.err;
    }
}

TEST_F(AppTest, AMissingScriptOrAnUnusableDataFolderFailsInOneLine) {
    auto r = headless({"--script", (tmp / "nope.rms").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "rustmere: cannot read script " + (tmp / "nope.rms").string() + "\n");
    auto folder = headless({"--script", tmp.path().string()});
    EXPECT_EQ(folder.code, 1);
    EXPECT_EQ(folder.err,
              "rustmere: cannot read script " + tmp.path().string() + " (a folder, not a file)\n");

    write(tmp / "a-file", "");
    auto d = runRustmere(
        {"--headless", "--assets", assets().string(), "--data-dir", (tmp / "a-file" / "data").string()});
    EXPECT_EQ(d.code, 1);
    EXPECT_EQ(d.err.rfind("rustmere: ", 0), 0u) << d.err;
    EXPECT_NE(d.err.find((tmp / "a-file").string()), std::string::npos) << d.err;
    EXPECT_EQ(std::count(d.err.begin(), d.err.end(), '\n'), 1) << d.err;
}

TEST_F(AppTest, AScriptErrorIsTheExitStatus) {
    auto r = headless({"--script", "-"}, "state\nclick Ramp ButtonClose\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "script:2: no open popup 'Ramp'\n");
}

TEST_F(AppTest, UsageErrorsAreStatusTwo) {
    auto r = runRustmere({"--now", "2024/01/01 00:00:00"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
}

TEST_F(AppTest, ASettingsFileNamedOnTheCommandLineMustExist) {
    fs::remove(tmp / "settings.json");
    auto r = headless({"--script", "-"}, "state\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "rustmere: no settings file " + (tmp / "settings.json").string() + " (named by --settings)\n");
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(fs::exists(data())) << "nothing is made for a mistyped command line";
}

TEST_F(AppTest, WithNoDisplayTheDesktopGameSaysSoInOneLine) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        keepEnv(name, std::nullopt);
    auto r = runRustmere({"--assets", assets().string(), "--data-dir", data().string(), "--settings",
                          (tmp / "settings.json").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("rustmere: cannot open a window: no display", 0), 0u) << r.err;
    EXPECT_EQ(lines(r.err), 1u) << r.err;
}

TEST_F(AppTest, EachStartLogsItsVersionFoldersAndSeedToTheLogFileAndKeepsTheRunBefore) {
    ASSERT_EQ(headless({"--seed", "5"}).code, 0);
    auto r = headless({"--seed", "6"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string last = read(logFile()), before = read(logFile().string() + ".old");
    const std::string start = std::string("info rustmere ") + rm::game::versionText() +
                              " starting: data folder " + data().string() + ", assets folder " +
                              assets().string() + ", log file " + logFile().string();
    EXPECT_NE(last.find(start), std::string::npos) << last;
    EXPECT_NE(last.find("info random seed 6"), std::string::npos) << last;
    EXPECT_EQ(last.find("random seed 5"), std::string::npos) << last;
    EXPECT_NE(before.find("info random seed 5"), std::string::npos) << before;
    // The debug lines are there whether or not --verbose was given.
    EXPECT_NE(last.find("debug Localisation: "), std::string::npos) << last;
}

TEST_F(AppTest, SavesAreNeverWrittenIntoTheAssetsFolder) {
    const std::string packaged = read(assets() / "db.sqlite");
    auto r = runRustmere({"--headless", "--assets", assets().string(), "--data-dir", assets().string(),
                          "--settings", (tmp / "settings.json").string(), "--script", "-"},
                         "state\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "rustmere: the data folder " + assets().string() +
                         " is the assets folder; keep the saves elsewhere with --data-dir\n");
    EXPECT_EQ(read(assets() / "db.sqlite"), packaged);
    EXPECT_FALSE(fs::exists(assets() / "vx.bin"));
}

TEST_F(AppTest, ASecondCopyOnTheSameSaveIsTurnedAwayInOneLine) {
    ASSERT_EQ(headless({}).code, 0);
    const std::string save = read(data() / "db.sqlite");
    {
        // The first copy's lock, as a running game holds it.
        std::optional<rm::FolderLock> first = rm::FolderLock::tryAcquire(data());
        ASSERT_TRUE(first.has_value());
        auto r = headless({"--script", "-"}, "state\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "rustmere: another copy of the game is running on " + data().string() + "\n");
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(read(data() / "db.sqlite"), save) << "the turned-away copy leaves the save alone";
    }
    // Once the first copy has ended, the game starts again.
    auto r = headless({"--script", "-"}, "state\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(lines(r.out), 1u);
}

// A damaged save or preferences file after earlier starts that worked (so there are backups):
// the preferences come back from the newest backup that reads, with the damaged file kept aside
// byte for byte and the first frame saying so; a save that cannot be used stops the start in one
// line naming it and the newest backup, and is left exactly as it was.
TEST_F(AppTest, DamagedFilesAreRecoveredFromTheBackupsOrStopTheStartNamingTheNewest) {
    namespace fsn = std::filesystem;
    const fs::path save = data() / "db.sqlite";
    const fs::path prefs = data() / "vx.bin";
    const std::string notADatabase = "these are somebody's notes, not a save\n";
    // Version 5, a string length that claims far more bytes than the file has.
    const std::string hugeLength = std::string("\x05\x00\x00\x00\x00", 5) + std::string(12, '\x7f') +
                                   std::string("\x10\x00\x00\x00\xff\xff\xff\xff\x07", 9);
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool stops;         // else the start recovers
        fs::path untouched; // a stop leaves it byte for byte; a recovery keeps it aside as .bad
        std::string says;   // in the stop's line
        // A recovery's backup and the diamonds it holds: the second start's unless it is damaged.
        std::string from = "2024-05-01_09-00-00";
        int diamonds = 77;
    };
    const Case cases[] = {
        {"empty preferences", [&] { write(prefs, ""); }, false, prefs, ""},
        {"one byte of preferences", [&] { write(prefs, "\x05"); }, false, prefs, ""},
        {"random bytes for preferences", [&] { write(prefs, "\x93\x11\xfe\x00zq\x01\x88\x99\xaa\xbb\xcc"); },
         false, prefs, ""},
        {"a huge length prefix in the preferences", [&] { write(prefs, hugeLength); }, false, prefs, ""},
        {"a folder in place of the preferences",
         [&] {
             fs::remove(prefs);
             fs::create_directory(prefs);
             write(prefs / "inside", "kept");
         },
         false, prefs, ""},
        {"an empty save", [&] { write(save, ""); }, true, save, "is empty while backups of it exist"},
        {"a save without company rows",
         [&] {
             SQLite::Database db(save.string(), SQLite::OPEN_READWRITE);
             db.exec("DELETE FROM Companies");
         },
         true, save, "has no company but its table"},
        {"a save without its company table",
         [&] {
             SQLite::Database db(save.string(), SQLite::OPEN_READWRITE);
             db.exec("DROP TABLE Companies");
         },
         true, save, "has no company but its table"},
        {"a save that is not a database", [&] { write(save, notADatabase); }, true, save,
         "is not an SQLite database"},
        // The newest backup does not read either: the one before it, from the first start.
        {"damaged preferences and a damaged newest backup of them",
         [&] {
             write(prefs, "\x05");
             write(data() / "backups/2024-05-01_09-00-00/vx.bin", "");
         },
         false, prefs, "", "2024-05-01_08-00-00", 50},
    };
    auto bytesOf = [&](const fs::path& p) { return fs::is_directory(p) ? read(p / "inside") : read(p); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data());
        // Two starts that worked; the second is backed up with 77 diamonds.
        ASSERT_EQ(headless({"--now", "2024/05/01 08:00:00"}).code, 0);
        std::string p = read(prefs);
        p.replace(17, 4, std::string("\x4d\x00\x00\x00", 4));
        write(prefs, p);
        ASSERT_EQ(headless({"--now", "2024/05/01 09:00:00"}).code, 0);
        const fs::path newest = data() / "backups" / "2024-05-01_09-00-00";
        ASSERT_TRUE(fs::is_regular_file(newest / "db.sqlite"));
        // The save goes through a connection, so its journal is folded in before it is damaged.
        c.damage();
        const std::string damaged = bytesOf(c.untouched);
        auto r = headless({"--script", "-", "--now", "2024/05/01 10:00:00"}, "state\n");
        if (c.stops) {
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(lines(r.err), 1u) << r.err;
            EXPECT_EQ(r.err.rfind("rustmere: cannot start: ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(save.string()), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(newest.string()), std::string::npos) << r.err;
            EXPECT_EQ(read(c.untouched), damaged) << "the damaged save is left as it was";
            EXPECT_TRUE(r.out.empty());
        } else {
            EXPECT_EQ(r.code, 0) << r.err;
            const fs::path bad = data() / "vx.bin.bad";
            EXPECT_EQ(bytesOf(bad), damaged) << "the damaged file is kept aside as it was";
            EXPECT_NE(r.out.find("\"diamonds\":" + std::to_string(c.diamonds)), std::string::npos)
                << "read from the backup: " << r.out;
            EXPECT_NE(r.out.find("\"type\":\"GeneralMessage\""), std::string::npos) << r.out;
            EXPECT_NE(r.out.find(bad.string()), std::string::npos) << "the message says where: " << r.out;
            EXPECT_NE(r.out.find((data() / "backups" / c.from).string()), std::string::npos) << r.out;
        }
    }
}

// Values no game leaves in a save, put there by hand between two starts: the next start reads each
// as the nearest value the game can hold, with one warning naming the column, and the state line
// and the status bar never show null or a figure made of nonsense. A debt is not such a value:
// the hub's own adders have no floor, so it reads back as it stands and is shown with its sign.
TEST_F(AppTest, ValuesNoGameReachesAreReadInRangeWithOneWarningAndNeverShownAsNull) {
    using Json = nlohmann::json;
    const Json levels = Json::parse(read(assets() / "catalogue/levels.json"))["levels"];
    struct Case {
        const char* column;
        std::string stored; // an SQL expression
        double money;       // as read
        int level;
        int energy;
        const char* moneyLabel;
        std::string warning; // "" when the value is not damage
    };
    const int topLevel = levels.back()["id"].get<int>();
    const Case cases[] = {
        {"Money", "1e300", 1e9, 1, 75, "1000000000$", "Companies.Money holds 1.0e+300"},
        {"Money", "9e999", 1e9, 1, 75, "1000000000$", "Companies.Money holds Inf"},
        {"Money", "'lots'", 0, 1, 75, "0$", "Companies.Money holds 'lots'"},
        {"Money", "NULL", 0, 1, 75, "0$", "Companies.Money holds NULL"},
        {"Money", "-766", -766, 1, 75, "-766$", ""},
        {"Level", "NULL", 500, 1, 75, "500$", "Companies.Level holds NULL"},
        {"Level", "'seven'", 500, 1, 75, "500$", "Companies.Level holds 'seven'"},
        {"Level", "0", 500, 1, 75, "500$", "Companies.Level holds 0"},
        {"Level", "99", 500, topLevel, 75, "500$", "Companies.Level holds 99"},
        {"Energy", "-1", 500, 1, 0, "500$", "Companies.Energy holds -1"},
        {"Energy", "'full'", 500, 1, 0, "500$", "Companies.Energy holds 'full'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
        fs::remove_all(data());
        ASSERT_EQ(headless({"--now", "2024/05/01 08:00:00"}).code, 0);
        {
            SQLite::Database db((data() / "db.sqlite").string(), SQLite::OPEN_READWRITE);
            db.exec(std::string("UPDATE Companies SET ") + c.column + " = " + c.stored + " WHERE CID = 1");
        }
        fs::remove(logFile());
        auto r = headless({"--script", "-", "--now", "2024/05/01 08:00:30"}, "state\n");
        ASSERT_EQ(r.code, 0) << r.err;
        const Json state = Json::parse(r.out.substr(0, r.out.find('\n')));
        for (const char* key : {"money", "diamonds", "energy", "maxEnergy", "level", "points"})
            EXPECT_TRUE(state[key].is_number()) << key << " in " << r.out.substr(0, 300);
        EXPECT_DOUBLE_EQ(state["money"].get<double>(), c.money);
        EXPECT_EQ(state["level"].get<int>(), c.level);
        EXPECT_EQ(state["energy"].get<int>(), c.energy);
        EXPECT_EQ(state["maxEnergy"].get<int>(), levels[c.level - 1]["MaxEnergy"].get<int>());
        EXPECT_EQ(state["statusBar"]["LabelMoney"].get<std::string>(), c.moneyLabel);
        const std::string log = read(logFile());
        auto count = [&log](const std::string& needle) {
            std::size_t n = 0;
            for (std::size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(count("which no game reaches") + count("which the level table does not have"),
                  c.warning.empty() ? 0u : 1u)
            << log;
        if (!c.warning.empty()) {
            EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        }
    }
}

TEST_F(AppTest, AnEmptySaveWithoutBackupsIsAFirstStart) {
    fs::create_directories(data());
    write(data() / "db.sqlite", "");
    auto r = headless({"--script", "-"}, "state\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"money\":500"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("GeneralMessage"), std::string::npos) << "nothing was recovered: " << r.out;
}

TEST_F(AppTest, EachStartKeepsABackupAndOnlyTheNewestFive) {
    for (int hour = 1; hour <= 7; ++hour)
        ASSERT_EQ(headless({"--now", "2024/05/01 0" + std::to_string(hour) + ":00:00"}).code, 0);
    const std::vector<std::string> names = backupNames();
    EXPECT_EQ(names,
              (std::vector<std::string>{"2024-05-01_03-00-00", "2024-05-01_04-00-00", "2024-05-01_05-00-00",
                                        "2024-05-01_06-00-00", "2024-05-01_07-00-00"}));
    // Each is a save the game can open, with the company in it.
    SQLite::Database copy((data() / "backups" / names.back() / "db.sqlite").string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(copy.execAndGet("SELECT Name FROM Companies WHERE CID = 1").getString(), "Orvel Garage");
    EXPECT_EQ(read(data() / "backups" / names.back() / "vx.bin"), read(data() / "vx.bin"));
}

// Starts on a save holding a value no game reaches still work and are backed up, but five of them
// do not push out the last backup from before the damage: it is kept beyond the five, with the
// value as it was.
TEST_F(AppTest, StartsOnADamagedSaveKeepTheLastBackupFromBeforeTheDamage) {
    ASSERT_EQ(headless({"--now", "2024/05/01 01:00:00"}).code, 0);
    {
        SQLite::Database db((data() / "db.sqlite").string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Companies SET Money = 'lots' WHERE CID = 1");
    }
    for (int hour = 2; hour <= 8; ++hour)
        ASSERT_EQ(headless({"--now", "2024/05/01 0" + std::to_string(hour) + ":00:00"}).code, 0);
    const std::vector<std::string> names = backupNames();
    EXPECT_EQ(names, (std::vector<std::string>{"2024-05-01_01-00-00", "2024-05-01_04-00-00",
                                               "2024-05-01_05-00-00", "2024-05-01_06-00-00",
                                               "2024-05-01_07-00-00", "2024-05-01_08-00-00"}));
    SQLite::Database before((data() / "backups/2024-05-01_01-00-00/db.sqlite").string(),
                            SQLite::OPEN_READONLY);
    EXPECT_EQ(before.execAndGet("SELECT Money FROM Companies WHERE CID = 1").getDouble(), 500);
    EXPECT_FALSE(fs::exists(data() / "backups/2024-05-01_01-00-00/held-damaged-values"));
    EXPECT_TRUE(fs::exists(data() / "backups/2024-05-01_08-00-00/held-damaged-values"));
}

// With the clock set back a day between two runs, no timer of the game shows more time left than
// its full duration: the ramp's parts, the press's rows, a showroom sale, a diagnostic scan, the
// production buildings' runs, the solar panels' minute, the institute's learning, the delivery
// clock and the energy refill, read from the state line.
TEST_F(AppTest, WithTheClockSetBackNoTimerShowsMoreThanItsFullDuration) {
    using Json = nlohmann::json;
    const std::string firstSession =
        "wait 3\nscroll -20\nwait 0.5\nwait 5.5\ntap Truck\nclick BuyVehicle ButtonBuy\n"
        "wait 3\nclick Tutorial ButtonOK\ntap ParkingSpot1\nclick MoveToRamp ButtonMove\n"
        "wait 1\ntap Ramp1\nclick Ramp ButtonStartDetaching\nstate\nwait 2\n";
    auto first = headless({"--script", "-", "--now", "2024/05/02 08:00:00", "--seed", "3"}, firstSession);
    ASSERT_EQ(first.code, 0) << first.err;
    const Json before = Json::parse(first.out.substr(0, first.out.find('\n')));
    {
        // A press job with 16 of its 60 seconds left, stored at the end of the first session.
        SQLite::Database db((data() / "db.sqlite").string(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO Vehicles (_id, BID, CID, BuyPrice, DetachStarted, PartsRemoved, Created, "
                "Modified) "
                "VALUES (900, 1, 1, 100, 1, 1, '2024/05/02 08:00:16', '2024/05/02 08:00:16')");
        db.exec("INSERT INTO UnitParts VALUES (9000, 1, 900, 1, 1, 0, 2, 7, 1, 0)");
        db.exec("INSERT INTO VehiclePressJobs (VehiclePressID, VehiclePartID, PressStatus, PressDuration, "
                "PressTimeLeft, OutputCount) VALUES ((SELECT _id FROM VehiclePress WHERE CID = 1), 9000, "
                "100, 60, "
                "16, 1)");
        // A showroom sale with 16 of its 60 seconds left.
        db.exec("INSERT INTO Vehicles (_id, BID, CID, BuyPrice, Created, Modified) VALUES (901, 1, 1, 100, "
                "'2024/05/02 08:00:16', '2024/05/02 08:00:16')");
        db.exec("INSERT INTO ShowRoom (CID, Level, Status) VALUES (1, 1, 100)");
        db.exec(
            "INSERT INTO ShowRoom_Vehicles (ShowRoomID, UID, SellPrice, SecondsToSell, SecondsToSellLeft, "
            "Created) VALUES ((SELECT _id FROM ShowRoom WHERE CID = 1), 901, 1050, 60, 16, "
            "'2024/05/02 08:00:16')");
        // The production buildings, owned, with runs part done and the panels' minute clock.
        db.exec("INSERT INTO WaterTower (CID, Level, ManagerID, ProductionCount, ProductionDuration, "
                "ProductionDurationLeft, Status) VALUES (1, 1, 1, 10, 600, 200, 100)");
        db.exec("INSERT INTO CementFactory (CID, Level, ManagerID, ProductionCount, ProductionDuration, "
                "ProductionDurationLeft, Status) VALUES (1, 1, 1, 10, 900, 899, 100)");
        db.exec("INSERT INTO SolarPanels (CID, Level, Status, Collected) VALUES (1, 1, 100, 0)");
        // The institute learning the first scanner kind, all 60 of its seconds still to go.
        db.exec("INSERT INTO RepairInstitute (CID, Status) VALUES (1, 100)");
        db.exec("INSERT INTO RepairInstituteUpgrades (CID, UpgradeID, UpgradeLevel, UpgradeDuration, "
                "UpgradeDurationLeft, Created) VALUES (1, 1, 1, 60, 60, '2024/05/02 08:00:16')");
        // A scan with all of its 120 seconds left on ramp 2, started at the same moment.
        db.exec("INSERT INTO Vehicles (_id, BID, CID, BuyPrice, DetachStarted, PartsRemoved, Created, "
                "Modified) VALUES (902, 1, 1, 100, 0, 0, '2024/05/02 08:00:16', '2024/05/02 08:00:16')");
        db.exec("INSERT INTO Ramps (RID, BID, Vehicles_id, CID, Level, Created) VALUES (2, 1, 902, 1, 0, "
                "'2024/05/02 08:00:00')");
        db.exec(
            "INSERT INTO RunningRepairScanners (CID, VehicleID, RampID, ScannerID, Duration, DurationLeft, "
            "Created) VALUES (1, 902, (SELECT _id FROM Ramps WHERE RID = 2), 1, 120, 120, "
            "'2024/05/02 08:00:16')");
    }
    auto second = headless({"--script", "-", "--now", "2024/05/01 08:00:20", "--seed", "3"}, "state\n");
    ASSERT_EQ(second.code, 0) << second.err;
    const Json after = Json::parse(second.out.substr(0, second.out.find('\n')));

    auto clockSeconds = [](const Json& label) { // "mm:ss"
        const std::string t = label.get<std::string>();
        return std::stoi(t.substr(0, t.find(':'))) * 60 + std::stoi(t.substr(t.find(':') + 1));
    };
    struct Timer {
        std::string kind;
        int full;  // its full duration (a ramp part's: as the dismantling started)
        int shows; // after the start with the clock set back
    };
    std::vector<Timer> timers;
    const Json& partsBefore = before["ramps"][0]["parts"];
    const Json& partsAfter = after["ramps"][0]["parts"];
    ASSERT_EQ(partsBefore.size(), 7u) << "the first session started a vehicle on ramp 1: " << first.out;
    ASSERT_EQ(partsAfter.size(), 7u) << second.out;
    for (std::size_t i = 0; i < 7; ++i)
        timers.push_back({"ramp part " + std::to_string(i + 1), partsBefore[i]["secondsLeft"].get<int>(),
                          partsAfter[i]["secondsLeft"].get<int>()});
    ASSERT_EQ(after["press"]["jobs"].size(), 1u) << second.out;
    timers.push_back({"press row", 60, after["press"]["jobs"][0]["secondsLeft"].get<int>()});
    ASSERT_EQ(after["showroom"]["rows"].size(), 1u) << second.out;
    timers.push_back({"showroom sale", 60, after["showroom"]["rows"][0]["secondsLeft"].get<int>()});
    EXPECT_EQ(after["showroom"]["rows"][0]["secondsLeft"], 16) << "a clock set back credits the sale nothing";
    timers.push_back({"water tower run", 600, after["waterTower"]["secondsLeft"].get<int>()});
    timers.push_back({"cement factory run", 900, after["cementFactory"]["secondsLeft"].get<int>()});
    timers.push_back({"solar panels' minute", 60, after["solarPanels"]["secondsToNextTick"].get<int>()});
    ASSERT_EQ(after["institute"]["learnings"].size(), 1u) << second.out;
    timers.push_back(
        {"institute learning", 60, after["institute"]["learnings"][0]["secondsLeft"].get<int>()});
    EXPECT_EQ(after["institute"]["learnings"][0]["secondsLeft"], 60)
        << "a clock set back credits the learning nothing";
    ASSERT_TRUE(after["scan"][1].is_object()) << second.out;
    timers.push_back({"diagnostic scan", 120, after["scan"][1]["secondsLeft"].get<int>()});
    EXPECT_EQ(after["scan"][1]["secondsLeft"], 120) << "a clock set back credits the scan nothing";
    // The delivery clock and the truck's stay restart whole when the clock went back: at most
    // the level's full durations.
    const Json levels = Json::parse(read(assets() / "catalogue/levels.json"));
    const int fullDelivery = std::max(levels["levels"][0]["CarDeliverySeconds"].get<int>(),
                                      levels["levels"][0]["CarDeliveryStaySeconds"].get<int>());
    timers.push_back({"delivery clock", fullDelivery, after["deliveryTimer"].get<int>()});
    timers.push_back({"energy refill", 60, clockSeconds(after["statusBar"]["energyCounterText"])});
    for (const Timer& t : timers) {
        SCOPED_TRACE(t.kind);
        EXPECT_GE(t.shows, 0);
        EXPECT_LE(t.shows, t.full);
    }
}
