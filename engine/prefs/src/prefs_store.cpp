#include "engine/prefs/prefs_store.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "prefs_file.h"

namespace didud {

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string KeyCount(size_t count) {
  return count == 1 ? "1 key" : Format("{} keys", count);
}
}  // namespace

void PrefsBatch::SetInt(std::string_view key, int value) {
  writes_.push_back({std::string(key), value});
}

void PrefsBatch::DeleteKey(std::string_view key) {
  writes_.push_back({std::string(key), std::nullopt});
}

struct PrefsStore::Impl {
  Impl(PrefsDef d, AppLog& l) : def(std::move(d)), log(l) {}

  void Open();
  bool Connect();
  void SetAsideForeignWal();
  bool SetAside(const Trouble& damage, size_t salvaged);
  void Save(std::string_view key);
  void SavePending();
  void Failed(const Trouble& trouble, std::string_view key);
  void Succeeded();
  void CollectCheckpointError();

  PrefsDef def;
  AppLog& log;
  PrefsValues values;
  // Keys whose value in memory (or absence) the file does not hold yet. They are always written
  // together, in one transaction, so a batch among them stays all or nothing.
  std::set<std::string, std::less<>> pending;
  std::unique_ptr<PrefsFile> file;  // null: nothing open for writing
  Trouble trouble;                  // why saving fails; its cause is empty while saving works
  bool mayWrite = true;             // false: the file could not be read whole, so it stays as it is
  Clock::time_point nextTry;
};

void PrefsStore::Impl::Open() {
  if (def.path.empty()) {
    log.Error("prefs: no file given; keeping preferences in memory only");
    trouble = {"there is no save file", ""};
    mayWrite = false;
    return;
  }
  if (Connect()) {
    SavePending();  // what was saved from a damaged file
    return;
  }

  // The file may still be readable (a full disk, a read-only folder): the player sees the
  // progress, and what changes waits in memory for the disk.
  PrefsValues readable;
  bool complete = false;
  OpenResult read = PrefsFile::Read(def, log, readable, complete);
  if (read.status == OpenStatus::Ok) values = std::move(readable);
  if (read.status == OpenStatus::Ok && complete) {
    log.Error("prefs: cannot write to {}: {}; {}keeping changes in memory and trying again later",
              def.path, trouble.Text(), values.empty() ? "" : "showing the saved progress, ");
    return;
  }
  // Saving a session that never saw all of the file would overwrite progress it did not know.
  mayWrite = false;
  log.Error(
      "prefs: cannot write to {} ({}) nor read all of it ({}); keeping this session's changes in "
      "memory only and leaving the file as it is",
      def.path, trouble.Text(),
      read.status == OpenStatus::Ok ? "its WAL cannot be read" : read.trouble.Text());
}

// Opens the file for writing. What waits in memory wins over the file; the file holds the rest.
bool PrefsStore::Impl::Connect() {
  nextTry = Clock::now() + def.retryInterval;
  fs::path parent = fs::path(def.path).parent_path();
  std::error_code ec;
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) {
    trouble = DescribeOsFailure(ec.value(), ec.message());
    trouble.detail = "cannot make the folder " + parent.string() + ": " + ec.message();
    return false;
  }
  SetAsideForeignWal();
  PrefsValues onDisk;
  OpenResult result = PrefsFile::Open(def, log, file, onDisk);
  PrefsValues salvaged;
  if (result.status == OpenStatus::Damaged) {
    if (!result.foreign) salvaged = PrefsFile::Salvage(def);
    if (!SetAside(result.trouble, salvaged.size())) return false;
    result = PrefsFile::Open(def, log, file, onDisk);
  }
  if (result.status != OpenStatus::Ok) {
    trouble = result.trouble;
    return false;
  }
  for (const std::string& key : pending) {
    if (auto it = values.find(key); it != values.end()) {
      onDisk.insert_or_assign(key, it->second);
    } else {
      onDisk.erase(key);
    }
  }
  // What could still be read of a file set aside goes into the new one, under what this session
  // changed since.
  for (auto& [key, value] : salvaged) {
    if (pending.emplace(key).second) onDisk.insert_or_assign(key, value);
  }
  values = std::move(onDisk);
  return true;
}

// SQLite would throw a WAL it does not recognise away unread; it is kept instead.
void PrefsStore::Impl::SetAsideForeignWal() {
  if (!ForeignWalBeside(def.path)) return;
  std::string wal = def.path + "-wal";
  std::string aside = AsideName(wal);
  std::error_code ec;
  fs::rename(wal, aside, ec);
  if (ec) {
    log.Error("prefs: {} is not a WAL and could not be moved aside: {}", wal, ec.message());
  } else {
    log.Error("prefs: {} is not a WAL; moved it aside to {}", wal, aside);
  }
}

bool PrefsStore::Impl::SetAside(const Trouble& damage, size_t salvaged) {
  std::string aside;
  if (std::error_code ec = MoveAside(def.path, aside)) {
    trouble = DescribeOsFailure(ec.value(), ec.message());
    log.Error("prefs: {} cannot be used ({}) and could not be moved aside to {}: {}", def.path,
              damage.Text(), aside, trouble.Text());
    return false;
  }
  log.Error("prefs: {} cannot be used ({}); moved it aside to {} and started a new store{}",
            def.path, damage.Text(), aside,
            salvaged ? Format(" with the {} that could still be read", KeyCount(salvaged)) : "");
  return true;
}

void PrefsStore::Impl::Save(std::string_view key) {
  CollectCheckpointError();
  if (file && pending.empty()) {
    auto it = values.find(key);
    Trouble refused;
    if (file->Write({key, it == values.end() ? std::nullopt : std::optional<int>(it->second)},
                    refused)) {
      return;
    }
    pending.emplace(key);
    Failed(refused, key);
    return;
  }
  pending.emplace(key);
  SavePending();
}

void PrefsStore::Impl::SavePending() {
  if (!file || pending.empty()) return;
  std::vector<PrefsWrite> writes;
  writes.reserve(pending.size());
  for (const std::string& key : pending) {
    auto it = values.find(key);
    writes.push_back({key, it == values.end() ? std::nullopt : std::optional<int>(it->second)});
  }
  Trouble refused;
  std::string failedKey;
  if (file->WriteAll(writes, refused, failedKey)) {
    Succeeded();
  } else {
    Failed(refused, failedKey.empty() ? std::string_view(*pending.begin()) : failedKey);
  }
}

// A full disk would otherwise log on every write: one line when saving stops, one when it works
// again.
void PrefsStore::Impl::Failed(const Trouble& refused, std::string_view key) {
  if (trouble.cause.empty()) {
    log.Error(
        "prefs: cannot save '{}' to {}: {}; it holds in memory and is saved as soon as the "
        "disk takes it",
        key, def.path, refused.Text());
  }
  trouble = refused;
  nextTry = Clock::now() + def.retryInterval;
}

void PrefsStore::Impl::Succeeded() {
  if (!trouble.cause.empty()) {
    log.Info("prefs: saving to {} works again; saved the changes to {} that were waiting", def.path,
             KeyCount(pending.size()));
  }
  pending.clear();
  trouble = {};
}

void PrefsStore::Impl::CollectCheckpointError() {
  if (!file) return;
  if (std::string error = file->TakeCheckpointError(); !error.empty()) {
    log.Warning("prefs: {}: {}", def.path, error);
  }
}

PrefsStore::PrefsStore(PrefsDef def, AppLog& log)
    : impl_(std::make_unique<Impl>(std::move(def), log)) {
  impl_->Open();
}

PrefsStore::~PrefsStore() {
  Impl& s = *impl_;
  if (!s.pending.empty()) {
    if (!s.file && s.mayWrite) s.Connect();
    s.SavePending();
  }
  if (!s.pending.empty()) {
    s.log.Error("prefs: the changes to {} could not be saved to {}: {}", KeyCount(s.pending.size()),
                s.def.path, s.trouble.Text());
  }
  s.CollectCheckpointError();
  Flush();
  s.file.reset();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = impl_->values.find(key);
  return it == impl_->values.end() ? defaultValue : it->second;
}

void PrefsStore::SetInt(std::string_view key, int value) {
  Impl& s = *impl_;
  if (auto it = s.values.find(key); it != s.values.end()) {
    it->second = value;
  } else {
    s.values.emplace(std::string(key), value);
  }
  s.Save(key);
}

bool PrefsStore::HasKey(std::string_view key) const {
  return impl_->values.find(key) != impl_->values.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
  Impl& s = *impl_;
  if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
  s.Save(key);
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) keys.push_back(key);
  return keys;
}

bool PrefsStore::Batch(const std::function<void(PrefsBatch&)>& writes) {
  Impl& s = *impl_;
  s.CollectCheckpointError();
  PrefsBatch batch;
  try {
    writes(batch);
  } catch (const std::exception& e) {
    s.log.Error("prefs: batch for {} abandoned: {}; nothing saved", s.def.path, e.what());
    return false;
  } catch (...) {
    s.log.Error("prefs: batch for {} abandoned by an exception; nothing saved", s.def.path);
    return false;
  }
  if (batch.writes_.empty()) return true;
  for (PrefsBatch::Write& write : batch.writes_) {
    if (write.value) {
      s.values.insert_or_assign(write.key, *write.value);
    } else {
      s.values.erase(write.key);
    }
    s.pending.insert(std::move(write.key));
  }
  s.SavePending();
  return true;
}

void PrefsStore::RetryPending() {
  Impl& s = *impl_;
  if (s.trouble.cause.empty() || !s.mayWrite || Clock::now() < s.nextTry) return;
  s.nextTry = Clock::now() + s.def.retryInterval;
  if (!s.file && !s.Connect()) return;
  if (s.pending.empty()) {
    s.Succeeded();
  } else {
    s.SavePending();
  }
}

const std::string& PrefsStore::SaveProblem() const {
  return impl_->trouble.cause;
}

void PrefsStore::Flush() {
  Impl& s = *impl_;
  if (!s.file) return;
  s.CollectCheckpointError();
  s.file->Checkpoint();
}

const std::string& PrefsStore::Path() const {
  return impl_->def.path;
}

}  // namespace didud
