#include "engine/prefs/disk_fault.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace didud {

namespace {

namespace fs = std::filesystem;

// By database file, in the form SQLite names it to the VFS; the checkpoint thread opens files
// too, hence the lock.
std::mutex faultsMutex;
std::map<std::string, DiskFault> faults;

std::string Key(const std::string& path) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return canonical.empty() ? path : canonical.string();
}

// The database a file belongs to: itself, or the one its WAL, shared memory or journal is for.
std::string DatabaseOf(const char* name) {
  std::string path = name ? name : "";
  for (std::string suffix : {"-wal", "-shm", "-journal"}) {
    if (path.size() > suffix.size() && path.ends_with(suffix)) {
      path.resize(path.size() - suffix.size());
      break;
    }
  }
  return Key(path);
}

DiskFault FaultOf(const std::string& database) {
  std::lock_guard<std::mutex> lock(faultsMutex);
  auto it = faults.find(database);
  return it == faults.end() ? DiskFault::None : it->second;
}
// The OS error of the failure made last, for sqlite3_system_errno; 0 asks the real VFS.
thread_local int madeError = 0;

sqlite3_vfs* Real() {
  static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  return real;
}

// Our file, with the real VFS's file right behind it in the same allocation.
struct FaultyFile {
  sqlite3_file base;
  sqlite3_file* real;
  std::string* database;  // owned: SQLite gives us raw memory, constructed by nobody
};

sqlite3_file* RealFile(sqlite3_file* file) {
  return reinterpret_cast<FaultyFile*>(file)->real;
}

DiskFault FaultOf(sqlite3_file* file) {
  return FaultOf(*reinterpret_cast<FaultyFile*>(file)->database);
}

int Fail(int rc, int osError) {
  madeError = osError;
  return rc;
}

int Close(sqlite3_file* f) {
  int rc = RealFile(f)->pMethods->xClose(RealFile(f));
  delete reinterpret_cast<FaultyFile*>(f)->database;
  return rc;
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return RealFile(f)->pMethods->xRead(RealFile(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (FaultOf(f) == DiskFault::Full) return Fail(SQLITE_FULL, ENOSPC);
  return RealFile(f)->pMethods->xWrite(RealFile(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return RealFile(f)->pMethods->xTruncate(RealFile(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  return RealFile(f)->pMethods->xSync(RealFile(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return RealFile(f)->pMethods->xFileSize(RealFile(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return RealFile(f)->pMethods->xLock(RealFile(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return RealFile(f)->pMethods->xUnlock(RealFile(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return RealFile(f)->pMethods->xCheckReservedLock(RealFile(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return RealFile(f)->pMethods->xFileControl(RealFile(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return RealFile(f)->pMethods->xSectorSize(RealFile(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return RealFile(f)->pMethods->xDeviceCharacteristics(RealFile(f));
}
// SQLite's Unix VFS grows the WAL's shared memory by writing to its file, which a full disk
// refuses: SQLITE_IOERR_SHMSIZE.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  if (extend && FaultOf(f) == DiskFault::Full) {
    struct stat shm {};
    std::string path = *reinterpret_cast<FaultyFile*>(f)->database + "-shm";
    if (stat(path.c_str(), &shm) != 0 || shm.st_size < static_cast<off_t>(region + 1) * size) {
      return Fail(SQLITE_IOERR_SHMSIZE, ENOSPC);
    }
  }
  return RealFile(f)->pMethods->xShmMap(RealFile(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return RealFile(f)->pMethods->xShmLock(RealFile(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  RealFile(f)->pMethods->xShmBarrier(RealFile(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return RealFile(f)->pMethods->xShmUnmap(RealFile(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return RealFile(f)->pMethods->xFetch(RealFile(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return RealFile(f)->pMethods->xUnfetch(RealFile(f), offset, page);
}

const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

// What SQLite's Unix VFS answers in each case (os_unix.c, unixOpen): a new journal or WAL in a
// folder it may not write is SQLITE_READONLY_DIRECTORY, a new database there SQLITE_CANTOPEN
// with EACCES, and a database it may only read is opened read-only without a word.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* faulty = reinterpret_cast<FaultyFile*>(file);
  faulty->base.pMethods = nullptr;
  faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
  std::string database = DatabaseOf(name);
  int type = flags & 0x0FFFFF00;
  bool missing = name && access(name, F_OK) != 0;
  DiskFault now = FaultOf(database);
  if (now == DiskFault::ReadOnlyFolder && missing && (flags & SQLITE_OPEN_CREATE)) {
    if (type == SQLITE_OPEN_MAIN_JOURNAL || type == SQLITE_OPEN_WAL ||
        type == SQLITE_OPEN_SUPER_JOURNAL) {
      return Fail(SQLITE_READONLY_DIRECTORY, EACCES);
    }
    if (type == SQLITE_OPEN_MAIN_DB) return Fail(SQLITE_CANTOPEN, EACCES);
  }
  if (now == DiskFault::ReadOnlyFile && type == SQLITE_OPEN_MAIN_DB &&
      (flags & SQLITE_OPEN_READWRITE)) {
    if (missing) return Fail(SQLITE_CANTOPEN, EACCES);
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  madeError = 0;
  int rc = Real()->xOpen(Real(), name, faulty->real, flags, outFlags);
  if (faulty->real->pMethods) {
    faulty->base.pMethods = &kMethods;
    faulty->database = new std::string(std::move(database));
  }
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (FaultOf(DatabaseOf(name)) == DiskFault::ReadOnlyFolder) {
    return Fail(SQLITE_IOERR_DELETE, EACCES);
  }
  return Real()->xDelete(Real(), name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return Real()->xAccess(Real(), name, flags, out);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return Real()->xFullPathname(Real(), name, size, out);
}

int GetLastError(sqlite3_vfs*, int size, char* text) {
  if (madeError != 0) return madeError;
  return Real()->xGetLastError(Real(), size, text);
}

sqlite3_vfs* Make() {
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs made = *Real();
    made.zName = "didud-faulty";
    made.szOsFile = static_cast<int>(sizeof(FaultyFile)) + Real()->szOsFile;
    made.pNext = nullptr;
    made.xOpen = Open;
    made.xDelete = Delete;
    made.xAccess = Access;
    made.xFullPathname = FullPathname;
    made.xGetLastError = GetLastError;
    return made;
  }();
  return &vfs;
}

}  // namespace

const char* DiskFaultVfs() {
  static const char* name = [] {
    sqlite3_vfs* vfs = Make();
    sqlite3_vfs_register(vfs, 0);
    return vfs->zName;
  }();
  return name;
}

void SetDiskFault(const std::string& path, DiskFault fault) {
  std::string key = Key(path);
  std::lock_guard<std::mutex> lock(faultsMutex);
  if (fault == DiskFault::None) {
    faults.erase(key);
  } else {
    faults[key] = fault;
  }
}

}  // namespace didud
