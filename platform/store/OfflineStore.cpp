/*
 * Keeps a user's achievements, statistics and leaderboard scores in a local text file and answers
 * requests through queued events. init loads the file and enables the other calls; requests post
 * events, and runCallbacks delivers them to the handler. Changes are made in memory and noted in
 * change sets, which save merges over the file's current content under a lock, so several
 * processes can share it. A leaderboard must be found, and that answer delivered by runCallbacks,
 * before scores can be uploaded or downloaded.
 */
#include "OfflineStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <utility>

#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Thrown.h"
#include "platform/system/FileLock.h"
#include "platform/system/FileSystem.h"

namespace storeclient {

namespace {
std::string home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "";
}

// Creates path's folder and its missing parents; false when one cannot be made.
bool makeParents(const std::string& path) {
    // The search starts at 1 to skip the root slash. For "/a/b/f" it makes "/a" and then "/a/b",
    // and leaves the file name f alone.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string dir = path.substr(0, slash);
        if (sys::FileSystem::isDirectory(dir)) continue;
        try {
            sys::FileSystem::createDirectory(dir);
        } catch (...) {
            return false;
        }
    }
    return true;
}
}  // namespace

// Unset, empty and "0" mean available; any other text, even "false", makes init fail.
bool OfflineStore::unavailable() {
    const char* v = std::getenv("STORECLIENT_UNAVAILABLE");
    return v && *v && std::string(v) != "0";
}

std::string OfflineStore::dataFile() {
    std::string base;
    // A relative XDG_DATA_HOME is ignored, so the location does not depend on the working
    // directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') base = x;
    else base = home() + "/.local/share";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/storeclient/user-stats";
}

// Ids are written into space-separated file lines and comma-separated event data, so separators
// and control characters would break both. The bytes are taken as unsigned so that those above
// 0x7F, as in UTF-8 text, pass.
bool OfflineStore::validId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    for (unsigned char c : id)
        if (c <= ' ' || c == 0x7F || c == ',' || c == ';') return false;
    return true;
}

bool OfflineStore::init(const runtime::Ref<runtime::Function>& callback) {
    if (unavailable()) return false;
    // A repeated init replaces the handler but keeps the records and the queued events.
    if (!loaded_) load();
    callback_ = callback;
    started_ = true;
    return true;
}

// Nothing is written here: statistics set since the last successful save are lost unless
// storeStats is called first. Resetting loaded_ makes the next init read the file again.
void OfflineStore::shutdown() {
    started_ = false;
    loaded_ = false;
    callback_ = nullptr;
    pending_.clear();
    found_.clear();
}

void OfflineStore::runCallbacks() {
    if (!started_) return;
    std::vector<Event> due;
    // Events that a handler posts go into the emptied queue and wait for the next call, so the
    // loop ends and its vector is not changed under it.
    due.swap(pending_);
    for (Event& e : due) {
        // A handler may have called shutdown, in which case the remaining events are dropped.
        if (!started_) break;
        // A board's handle is known from the moment its answer arrives.
        if (e.type == "LeaderboardFound" && e.success) found_.insert(e.data);
        if (!callback_) continue;
        auto record = runtime::make<runtime::DynamicObject>(std::initializer_list<std::pair<std::string, runtime::Value>>{
            {"type", runtime::Value(e.type)}, {"success", runtime::Value(e.success ? 1 : 0)},
            {"data", runtime::Value(e.data)}});
        // This reference keeps the function alive if the handler itself replaces or clears
        // callback_.
        runtime::Ref<runtime::Function> callback = callback_;
        // A failing handler is reported and the loop goes on, so later events are still delivered.
        try {
            (*callback)(runtime::Value(record));
        } catch (const runtime::Thrown& t) {
            std::fprintf(stderr, "storeclient: event handler failed: %s\n", t.value().toText().c_str());
        } catch (const std::exception& x) {
            std::fprintf(stderr, "storeclient: event handler failed: %s\n", x.what());
        }
    }
}

bool OfflineStore::requestStats() {
    if (!started_) return false;
    post("UserStatsReceived", true, "local");
    return true;
}

// True means only that the request was accepted. The event itself reports failure, since there are
// no global figures offline.
bool OfflineStore::requestGlobalStats() {
    if (!started_) return false;
    post("GlobalStatsReceived", false, "offline");
    return true;
}

// No value means stopped or never set, which differs from a stored 0.
std::optional<int> OfflineStore::getStat(const std::string& id) const {
    if (!started_) return std::nullopt;
    auto it = stats_.find(id);
    if (it == stats_.end()) return std::nullopt;
    return it->second;
}

bool OfflineStore::setStat(const std::string& id, int value) {
    if (!started_ || !validId(id)) return false;
    stats_[id] = value;
    // Marks the value as this client's own change, so that save writes it over the file's. Nothing
    // reaches the disk until a save.
    statsSet_.insert(id);
    return true;
}

bool OfflineStore::setAchievement(const std::string& id) {
    if (!started_ || !validId(id)) return false;
    // An achievement already held causes no write and no event.
    if (!achievements_.insert(id).second) return true;
    // An id is in at most one of unlocked_ and cleared_, so the last change wins in the merge. If
    // the save fails, the id stays there for the next one.
    unlocked_.insert(id);
    cleared_.erase(id);
    bool stored = save();
    post("UserStatsStored", stored, "");
    if (stored) post("UserAchievementStored", true, id);
    return true;
}

bool OfflineStore::clearAchievement(const std::string& id) {
    if (!started_ || !validId(id)) return false;
    if (achievements_.erase(id) == 0) return true;
    cleared_.insert(id);
    unlocked_.erase(id);
    // The save runs before the event is queued, since its result is an argument.
    post("UserStatsStored", save(), "");
    return true;
}

bool OfflineStore::storeStats() {
    if (!started_) return false;
    post("UserStatsStored", save(), "");
    return true;
}

bool OfflineStore::findLeaderboard(const std::string& id) {
    if (!started_) return false;
    // The id enters found_ only when runCallbacks handles this event, so an uploadScore made right
    // after this call returns false.
    post("LeaderboardFound", validId(id), id);
    return true;
}

bool OfflineStore::uploadScore(const std::string& id, int score, int detail) {
    if (!started_ || found_.count(id) == 0) return false;
    auto it = boards_.find(id);
    // Only a better score replaces the entry: with 50 stored, 40 or another 50 leaves both score
    // and detail as they were.
    if (it == boards_.end() || score > it->second.score) boards_[id] = Entry{score, detail};
    bool stored = save();
    // The entry is looked up again because a successful save replaces boards_, which invalidates
    // the iterator. The text may then show a higher score that another client stored.
    post("ScoreUploaded", stored, stored ? entryText(id, boards_[id], 1) : std::string());
    return true;
}

bool OfflineStore::downloadScores(const std::string& id, int first, int last) {
    if (!started_ || found_.count(id) == 0) return false;
    std::string data;
    auto it = boards_.find(id);
    const int rank = 1;  // the board holds this user alone
    // The range 0 to 0 asks for the whole board. Otherwise it must include rank 1: 1 to 10 returns
    // the entry, while 2 to 10 succeeds with empty data.
    bool whole = first == 0 && last == 0;
    if (it != boards_.end() && (whole || (rank >= first && rank <= last))) data = entryText(id, it->second, rank);
    post("ScoreDownloaded", true, data);
    return true;
}

std::string OfflineStore::entryText(const std::string& id, const Entry& e, int rank) const {
    return id + "," + std::to_string(e.score) + "," + std::to_string(e.detail) + "," + std::to_string(rank);
}

void OfflineStore::post(std::string type, bool success, std::string data) {
    pending_.push_back(Event{std::move(type), success, std::move(data)});
}

namespace {
// A whole token as a 32-bit decimal: no trailing characters, nothing out of range.
std::optional<int> wholeNumber(const std::string& s) {
    int value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // Accepts "-7" but rejects "12x", "+5" and 2147483648, which is one past the largest int.
    if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

OfflineStore::Records OfflineStore::parse(const std::string& text) {
    Records r;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, id, a, b, extra;
        // Missing words stay empty, which is how each kind checks its field count: "stat kills 12"
        // leaves b empty, and a fifth word rejects the line. Lines that do not fit are skipped, so
        // the next save no longer contains them.
        words >> kind >> id >> a >> b >> extra;
        if (!validId(id) || !extra.empty()) continue;
        if (kind == "achievement" && a.empty()) {
            r.achievements.insert(id);
        } else if (kind == "stat" && b.empty() && wholeNumber(a)) {
            r.stats[id] = *wholeNumber(a);
        } else if (kind == "score" && wholeNumber(a) && wholeNumber(b)) {
            r.boards[id] = Entry{*wholeNumber(a), *wholeNumber(b)};
        }
    }
    return r;
}

// Writes the form that parse reads, one record per line; it relies on the ids having passed
// validId.
std::string OfflineStore::format(const Records& r) {
    std::string text;
    for (const std::string& id : r.achievements) text += "achievement " + id + "\n";
    for (const auto& [id, value] : r.stats) text += "stat " + id + " " + std::to_string(value) + "\n";
    for (const auto& [id, e] : r.boards)
        text += "score " + id + " " + std::to_string(e.score) + " " + std::to_string(e.detail) + "\n";
    return text;
}

std::optional<OfflineStore::Records> OfflineStore::readFile(const std::string& path) {
    // A missing file is the normal first start and gives empty records, unlike the nullopt for
    // content that could not be read.
    if (!sys::FileSystem::exists(path)) return Records{};
    std::string why;
    std::optional<std::string> text = sys::FileSystem::readFile(path, sys::FileSystem::MAX_READ_BYTES, &why);
    if (text && text->find('\0') != std::string::npos) {
        text.reset();
        why = "not text";
    }
    if (text) return parse(*text);
    // Kept for the user to look at; never overwritten as if it were empty.
    try {
        std::string aside = sys::FileSystem::moveAside(path, ".corrupt");
        std::fprintf(stderr, "storeclient: %s could not be read (%s); moved to %s\n", path.c_str(), why.c_str(),
                     aside.c_str());
    } catch (const runtime::Thrown&) {
        std::fprintf(stderr, "storeclient: %s could not be read (%s)\n", path.c_str(), why.c_str());
    }
    return std::nullopt;
}

// Returns null when the lock is not obtained within the wait. Callers keep the result in a local
// for as long as they use the file. A success resets lockMissed_, so the next failure is reported
// again.
std::unique_ptr<sys::FileLock> OfflineStore::takeLock(const std::string& path, std::chrono::milliseconds wait,
                                                      const char* without) {
    bool held = false;
    std::string why;
    auto lock = sys::FileLock::lock(path + ".lock", wait, &held, &why);
    if (lock) {
        lockMissed_ = false;
    } else if (!lockMissed_) {
        // One line while the lock stays out of reach, not one per retry.
        lockMissed_ = true;
        std::fprintf(stderr, "storeclient: cannot take %s.lock (%s); %s\n", path.c_str(),
                     held ? "another process holds it" : why.c_str(), without);
    }
    return lock;
}

void OfflineStore::load() {
    // Set before anything can fail, so init does not retry a load that found the lock taken;
    // memory then starts empty.
    loaded_ = true;
    unlocked_.clear();
    cleared_.clear();
    statsSet_.clear();
    achievements_.clear();
    stats_.clear();
    boards_.clear();
    const std::string path = dataFile();
    std::optional<Records> r;
    if (makeParents(path)) {
        // Start-up waits a moment at most; later writes merge into whatever the file then holds.
        auto lock = takeLock(path, LOAD_WAIT, "started without the stored records");
        if (!lock) return;
        // Temporaries of clients killed in mid-write; the writes themselves do not look for them.
        sys::FileSystem::removeDeadTempsOf(path);
        r = readFile(path);
    } else {
        // The folder for the lock file could not be ensured, so the file is read without a lock.
        r = readFile(path);
    }
    Records records = r.value_or(Records{});
    achievements_ = std::move(records.achievements);
    stats_ = std::move(records.stats);
    boards_ = std::move(records.boards);
}

bool OfflineStore::save() {
    const std::string path = dataFile();
    if (!makeParents(path)) return false;
    // Saves come from frames, which never wait: the changes stay for the next store.
    auto lock = takeLock(path, std::chrono::milliseconds(0), "not stored this time");
    if (!lock) return false;
    // What other clients stored meanwhile, with this client's changes over it.
    Records merged = readFile(path).value_or(Records{});
    for (const std::string& id : unlocked_) merged.achievements.insert(id);
    for (const std::string& id : cleared_) merged.achievements.erase(id);
    // Only values set here override the file. If another client stored 9 for a statistic loaded
    // here as 5 and not set since, 9 stays.
    for (const std::string& id : statsSet_) merged.stats[id] = stats_[id];
    // Scores need no change set, as the higher one wins: 50 here against 70 in the file keeps 70.
    for (const auto& [id, e] : boards_) {
        auto it = merged.boards.find(id);
        if (it == merged.boards.end() || e.score > it->second.score) merged.boards[id] = e;
    }
    try {
        sys::FileSystem::writeFileAtomic(path, format(merged));
    } catch (...) {
        return false;
    }
    // Memory takes over the merged state, including other clients' changes. The change sets are
    // cleared only after a successful write, so every failure above leaves them for the next save.
    achievements_ = merged.achievements;
    stats_ = merged.stats;
    boards_ = merged.boards;
    unlocked_.clear();
    cleared_.clear();
    statsSet_.clear();
    return true;
}

}  // namespace storeclient
