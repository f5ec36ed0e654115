#pragma once
// The player's key-value text store: an in-memory map loaded from one SQLite file, made durable
// by an explicit Save() that writes every change in one transaction (a crash keeps the old or
// the new state, never a mix). Main thread only.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.db";

    // A store attached to no file: it keeps values in memory and every Save() fails.
    Preferences();
    ~Preferences();
    Preferences(Preferences&&) noexcept;
    Preferences& operator=(Preferences&&) noexcept;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Opens (creating the folder and the file as needed) <folder>/preferences.db and loads it.
    // A file that is not a readable database is moved aside to "preferences.db.corrupt-<n>" and
    // the store starts empty. When the file cannot be opened at all the store works in memory and
    // Save() fails, retrying the file each time, so nothing on disk is lost or overwritten.
    static Preferences Open(const std::filesystem::path& folder);

    // $XDG_DATA_HOME/rushfire, else $HOME/.local/share/rushfire.
    static std::filesystem::path DefaultFolder();
    // The one store of the process. Opening again replaces its contents in place, so references
    // taken from Default() stay valid. An empty folder means DefaultFolder().
    static Preferences& Default();
    static bool OpenDefault(const std::filesystem::path& folderOrEmpty = {});

    // Absent keys give empty text.
    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    void DeleteAll();

    // Writes every changed and deleted key in one transaction. Nothing changed: true, no write.
    // On failure it logs, returns false and keeps the changes for the next Save().
    bool Save();

    // Writes a copy of the store as last saved (changes are saved first) to `target`, through a
    // file beside it that is moved into place, so a failed backup leaves an earlier copy whole.
    // False (with the reason in `why`) when the store has no file, cannot save, or the copy fails.
    bool BackupTo(const std::filesystem::path& target, std::string* why = nullptr);
    // Replaces the whole store with a copy written by BackupTo, in one transaction, and reloads
    // it; unsaved changes are dropped. A copy that is missing or is not a readable store is
    // refused and the store is left exactly as it was.
    bool RestoreFrom(const std::filesystem::path& source, std::string* why = nullptr);
    // Whether a database file is attached and was loaded.
    bool IsOpen() const;
    const std::filesystem::path& FilePath() const { return file_; }
    // A file of that name in the store's folder (the player's other files live beside the
    // store); empty when the store has no file.
    std::filesystem::path FileBeside(std::string_view fileName) const {
        return file_.empty() ? std::filesystem::path() : file_.parent_path() / fileName;
    }
    std::size_t Count() const { return values_.size(); }
    // Keys changed since the last successful Save() (a pending DeleteAll counts as one).
    std::size_t PendingCount() const;
    // Rows the last successful Save() wrote or deleted (a wipe counts as one).
    std::size_t LastSaveRowCount() const { return lastSaveRows_; }

private:
    struct Database;

    bool Attach();
    bool WriteChanges();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::unique_ptr<Database> db_;
    std::map<std::string, std::string, std::less<>> values_;
    // Changed keys since the last Save: a value, or none for a deleted key.
    std::map<std::string, std::optional<std::string>, std::less<>> pending_;
    bool pendingWipe_ = false;
    std::size_t lastSaveRows_ = 0;
};

}  // namespace engine
