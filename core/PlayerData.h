#pragma once
// The player's preferences and the few progress values that live outside the save database:
// diamonds, tutorial step, sound switches and volume, language, review flag, birth date. Kept
// in "vx.bin" in the data folder and rewritten in full on every change, so each setter's value
// is on disk before it returns.
//
// The file is little-endian without padding: int32 version (5), licenceAccepted (byte),
// masterVolume, musicVolume, masterSFXVolume (float32), diamonds (int32), language (string),
// tutorialStep (int32), appRated, soundOn (byte), age (string), musicEnabled, sfxEnabled
// (byte). A string is its UTF-8 byte length as a 7-bit varint, then the bytes. Older versions
// stop earlier (below 2: after diamonds; 2: after tutorialStep; 3: after soundOn; 4: after
// age) and the missing fields keep their defaults.
#include <cfloat>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace rm {

// The preferences file could not be written (or, from Create, the data folder is unusable).
class PlayerDataError : public std::runtime_error {
  public:
    PlayerDataError(const std::filesystem::path& file, const std::string& what);
    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
};

class PlayerData {
  public:
    static inline int s_Version = 5;
    static constexpr const char* kFileName = "vx.bin";

    // The one instance of the run, or nullptr before Create.
    static PlayerData* instance() { return m_Instance.get(); }
    // Makes the instance when there is none (defaults), points it at <dataFolder>/vx.bin, then
    // reads the file when it exists or writes the defaults when it does not. A file that is
    // short or unreadable is moved aside to "vx.bin.bad" (one warning) and the defaults are
    // written. Throws PlayerDataError when the folder cannot take the file.
    static PlayerData& Create(const std::filesystem::path& dataFolder);
    // Writes the instance's current values (the defaults right after Create).
    static void NewSave();
    // Forgets the instance, so that a test or a second start-up begins afresh.
    static void Release();

    // Reads saveFile into this object. Throws PlayerDataError when the file cannot be opened
    // or ends before the fields its version promises; the fields are then left unchanged.
    void Read();
    // Writes all thirteen fields as version 5, atomically: a temporary file beside the real
    // one is written, flushed to disk and renamed over it, so a crash mid-write leaves the old
    // file whole. Throws PlayerDataError on failure; the old file is then untouched.
    void Save();

    // Each stores the value, then saves at once; a failed save propagates (the value stays in
    // memory).
    void SetDiamonds(int d);
    void SetLanguage(const std::string& lang);
    void SetTutorialStep(int step);
    void SetAppRated();
    void SetSound(bool val);
    void SetMusicEnabled(bool enabled);
    void SetSFXEnabled(bool enabled);
    void SetMusicVolume(float volume);
    void SetAge(const std::string& val);

    // While saves are held (the action runner holds them over an action's unit of work), a
    // setter changes the value and marks the file due instead of writing it; the release of
    // the outermost hold writes it once. The save is committed first and this file follows,
    // so a crash between the two never takes a payment without the goods.
    void HoldSaves() { ++holdDepth_; }
    // Throws PlayerDataError when the due write fails (the values stay in memory).
    void ReleaseSaves();
    // Takes back every value to what `earlier` held (an action that was rolled back), leaving
    // the hold and the file as they are; nothing is written.
    void Restore(const PlayerData& earlier);
    bool SavesHeld() const { return holdDepth_ > 0; }

    int GetDiamonds() const { return diamonds; }
    const std::string& GetLanguage() const { return language; }
    int GetTutorialStep() const { return tutorialStep; }
    bool GetAppRated() const { return appRated; }
    const std::string& GetAge() const { return age; }

    std::filesystem::path saveFile;
    bool licenceAccepted = false;
    // The smallest float means "never set" (the settings slider was never moved).
    float masterVolume = -FLT_MAX;
    float musicVolume = -FLT_MAX;
    float masterSFXVolume = -FLT_MAX;
    int diamonds = 50;
    std::string language = "en";
    int tutorialStep = 1;
    bool appRated = false;
    bool soundOn = true;
    bool musicEnabled = true;
    bool sfxEnabled = true;
    std::string age;

  private:
    static inline std::unique_ptr<PlayerData> m_Instance;
    int holdDepth_ = 0;
    bool saveDue_ = false;
};

} // namespace rm
