/*
 * Encodes and decodes the replay format, with all fields little-endian. A file holds the magic, a
 * version and a header: settings, keys, mission, data-file hashes, seed and, before the
 * image-index version, texture names. Records tagged F (frame), C (checkpoint) and L (loaded game)
 * follow, closed by an E record with the frame count and an FNV-1a checksum of every byte before
 * it. Parser reads with a sticky error that ParseReplay returns; ReplayEncoder builds bytes while
 * keeping the running checksum; ReplayWriter streams those bytes into a part file after each call
 * and commits it on Finish. EncodeReplay and WriteReplayFile write a whole Replay in the
 * recorder's order: after a frame, its checkpoint, then any load.
 */
#include "app/replay/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first eight bytes of every replay.
const uint8_t kMagic[8] = {'I', 'V', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr uint8_t kTagFrame = 'F';
constexpr uint8_t kTagCheckpoint = 'C';
constexpr uint8_t kTagEnd = 'E';
constexpr uint8_t kTagLoad = 'L';
// A frame stores its pointer, client size and world point only when they differ from the previous
// frame; each bit marks one group that follows.
constexpr uint8_t kHasMessage = 1, kHasPointer = 2, kHasClientSize = 4, kHasWorldPoint = 8;
// Any other set bit makes a frame Corrupted.
constexpr uint8_t kKnownFlags = kHasMessage | kHasPointer | kHasClientSize | kHasWorldPoint;
// Far beyond any real recording (hours at 60 fps); stops us reading a
// huge file into memory only to reject it.
constexpr uint64_t kMaxFileSize = 256ull << 20;

// Always hashed; HashDataFiles adds mission files after these.
const char* const kDataFileNames[] = {"Data/Engines.ivd", "Data/HyperDrives.ivd", "Data/Player.ivd",
                                      "Data/Reactors.ivd", "Data/Sensors.ivd",   "Data/Ships.ivd",
                                      "Data/Turrets.ivd",  "Data/Weapons.ivd"};

// memcpy copies the exact bit pattern, NaN payload and sign of zero included, without breaking
// aliasing rules.
uint64_t Bits(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

double FromBits(uint64_t b) {
  double v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// Accepts 1 to maxLength bytes, each printable ASCII from 0x20 to 0x7E.
bool GoodName(const std::string& name, size_t maxLength) {
  if (name.empty() || name.size() > maxLength) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// Reads little-endian fields; running out of bytes is CutShort, a value
// the format rules out is Corrupted.
class Parser {
 public:
  // The parser only points into the buffer, which must outlive every read.
  Parser(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t pos() const { return pos_; }
  size_t left() const { return size_ - pos_; }
  ReplayError error() const { return error_; }

  // Records the failure and returns false, so callers can end with `return in.Fail(...)`; a later
  // Fail overwrites the reason.
  bool Fail(ReplayError e) {
    error_ = e;
    return false;
  }
  bool Corrupt() { return Fail(ReplayError::Corrupted); }

  bool Take(uint64_t n, const uint8_t** at) {
    // Compared with the bytes left in 64 bits, so a huge count cannot wrap the position.
    if (n > left()) return Fail(ReplayError::CutShort);
    *at = data_ + pos_;
    pos_ += static_cast<size_t>(n);
    return true;
  }
  bool U8(uint8_t* v) {
    const uint8_t* p;
    if (!Take(1, &p)) return false;
    *v = p[0];
    return true;
  }
  bool U32(uint32_t* v) {
    const uint8_t* p;
    if (!Take(4, &p)) return false;
    *v = 0;
    // Bytes are folded from the last one down, so the first is least significant: 01 00 00 00
    // reads as 1.
    for (int i = 3; i >= 0; --i) *v = (*v << 8) | p[i];
    return true;
  }
  bool U64(uint64_t* v) {
    const uint8_t* p;
    if (!Take(8, &p)) return false;
    *v = 0;
    for (int i = 7; i >= 0; --i) *v = (*v << 8) | p[i];
    return true;
  }
  bool I32(int32_t* v) {
    uint32_t u;
    if (!U32(&u)) return false;
    *v = static_cast<int32_t>(u);
    return true;
  }
  bool I64(int64_t* v) {
    uint64_t u;
    if (!U64(&u)) return false;
    *v = static_cast<int64_t>(u);
    return true;
  }
  bool F64(double* v) {
    uint64_t u;
    if (!U64(&u)) return false;
    *v = FromBits(u);
    return true;
  }
  // A one-byte length, then that many printable ASCII bytes.
  bool Name(size_t maxLength, std::string* out) {
    uint8_t length;
    if (!U8(&length)) return false;
    // A zero or oversized length is Corrupted before any bytes are read, while bytes that run out
    // give CutShort.
    if (length == 0 || length > maxLength) return Corrupt();
    const uint8_t* p;
    if (!Take(length, &p)) return false;
    out->assign(reinterpret_cast<const char*>(p), length);
    // Corrupt returns false, so a bad character ends the read as Corrupted.
    return GoodName(*out, maxLength) || Corrupt();
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  ReplayError error_ = ReplayError::None;
};

// Which fields exist depends on the version already read: keys from version 2, the mission from 3,
// and texture names only below kReplayImageIndexVersion.
bool ParseHeader(Parser& in, Replay* r) {
  ReplaySettings& s = r->settings;
  // Seven 32-bit values, in the order ReplayEncoder::Header writes them.
  for (int32_t* v : {&s.fullscreen, &s.screenWidth, &s.screenHeight, &s.bumpMaps, &s.debugOverlay,
                     &s.scenarioMode, &s.soundsEnabled})
    if (!in.I32(v)) return false;
  if (r->version >= 2) {
    uint8_t count;
    if (!in.U8(&count)) return false;
    // The key count must equal kReplayKeyCount exactly, and each key must be bindable.
    if (count != kReplayKeyCount) return in.Corrupt();
    for (int i = 0; i < kReplayKeyCount; ++i) {
      int32_t& key = s.keys[static_cast<size_t>(i)];
      uint8_t k;
      if (!in.U8(&k)) return false;
      if (!BindableKey(k)) return in.Corrupt();
      key = k;
    }
  }
  if (r->version >= 3) {
    if (!in.Name(64, &s.mission)) return false;
    if (!GoodMissionName(s.mission)) return in.Corrupt();
  }

  uint32_t fileCount;
  if (!in.U32(&fileCount)) return false;
  // Checked before reserve, so a bogus count cannot cause a large allocation.
  if (fileCount > kReplayMaxDataFiles) return in.Corrupt();
  r->dataFiles.reserve(fileCount);
  for (uint32_t i = 0; i < fileCount; ++i) {
    ReplayDataFile f;
    uint8_t present;
    if (!in.Name(kReplayMaxDataFileName, &f.name) || !in.U8(&present) || !in.U64(&f.hash))
      return false;
    // The present byte must be 0 or 1, and an absent file must carry hash 0, the rules ValidHeader
    // applies when writing.
    if (present > 1 || (!present && f.hash != 0)) return in.Corrupt();
    f.present = present != 0;
    // A name listed twice is Corrupted.
    for (const ReplayDataFile& earlier : r->dataFiles)
      if (earlier.name == f.name) return in.Corrupt();
    r->dataFiles.push_back(std::move(f));
  }

  if (!in.U32(&r->seed)) return false;
  // From the image-index version on, the header ends with the seed.
  if (r->version >= kReplayImageIndexVersion) return true;
  uint32_t textureCount;
  if (!in.U32(&textureCount)) return false;
  // Capped, then weighed against the unread bytes at four per name: 1000 names need 4000 bytes
  // left, else CutShort comes before any allocation.
  if (textureCount > kReplayMaxTextureIds) return in.Corrupt();
  // Only what the buffer can hold is allocated.
  if (uint64_t{textureCount} * 4 > in.left()) return in.Fail(ReplayError::CutShort);
  r->textureIds.resize(textureCount);
  for (uint32_t& id : r->textureIds)
    if (!in.U32(&id)) return false;
  return true;
}

// Starts from the previous frame's pointer, client size and world point and overwrites only the
// flagged groups. Frame factor and game time are always present. The message fields are reset, so
// a frame without the message flag has none.
bool ParseFrame(Parser& in, const ReplayFrame& previous, ReplayFrame* f) {
  uint8_t flags;
  if (!in.U8(&flags)) return false;
  if (flags & ~kKnownFlags) return in.Corrupt();
  *f = ReplayFrame{};
  f->pointerX = previous.pointerX;
  f->pointerY = previous.pointerY;
  f->clientWidth = previous.clientWidth;
  f->clientHeight = previous.clientHeight;
  f->worldX = previous.worldX;
  f->worldY = previous.worldY;
  if (!in.F64(&f->frameFactor) || !in.F64(&f->gameTime)) return false;
  if (flags & kHasMessage) {
    f->hasMessage = true;
    if (!in.U32(&f->message) || !in.U64(&f->wParam) || !in.I64(&f->lParam)) return false;
  }
  if ((flags & kHasPointer) && (!in.I32(&f->pointerX) || !in.I32(&f->pointerY))) return false;
  if ((flags & kHasClientSize) && (!in.I32(&f->clientWidth) || !in.I32(&f->clientHeight)))
    return false;
  if ((flags & kHasWorldPoint) && (!in.F64(&f->worldX) || !in.F64(&f->worldY))) return false;
  return true;
}

// A checkpoint must carry the number of frames read so far, so it follows exactly that frame.
// Frame numbers must rise strictly, which allows at most one checkpoint per frame, and part names
// must be unique.
bool ParseCheckpoint(Parser& in, const Replay& r, ReplayCheckpoint* c) {
  uint8_t partCount;
  if (!in.U32(&c->frame) || !in.U8(&partCount)) return false;
  if (c->frame != r.frames.size()) return in.Corrupt();
  if (!r.checkpoints.empty() && r.checkpoints.back().frame >= c->frame) return in.Corrupt();
  if (partCount > kReplayMaxParts) return in.Corrupt();
  c->parts.resize(partCount);
  for (uint8_t i = 0; i < partCount; ++i) {
    if (!in.Name(kReplayMaxPartName, &c->parts[i].first) || !in.U64(&c->parts[i].second))
      return false;
    for (uint8_t j = 0; j < i; ++j)
      if (c->parts[j].first == c->parts[i].first) return in.Corrupt();
  }
  return true;
}

// Same position rule as a checkpoint; the saved game is 1 to kReplayMaxLoadBytes bytes, copied out
// of the buffer.
bool ParseLoad(Parser& in, const Replay& r, ReplayLoad* l) {
  uint32_t size;
  if (!in.U32(&l->frame) || !in.U32(&size)) return false;
  if (l->frame != r.frames.size()) return in.Corrupt();
  if (!r.loads.empty() && r.loads.back().frame >= l->frame) return in.Corrupt();
  if (size == 0 || size > kReplayMaxLoadBytes) return in.Corrupt();
  const uint8_t* p;
  if (!in.Take(size, &p)) return false;
  l->save.assign(p, p + size);
  return true;
}

bool ParseAll(const uint8_t* data, size_t size, Parser& in, Replay* r) {
  const uint8_t* magic;
  // A file shorter than the magic, or with other first bytes, is NotAReplay rather than CutShort.
  if (size < sizeof kMagic || !in.Take(sizeof kMagic, &magic) ||
      std::memcmp(magic, kMagic, sizeof kMagic) != 0)
    return in.Fail(ReplayError::NotAReplay);
  if (!in.U32(&r->version)) return false;
  // Versions outside the readable range stop here, with r->version kept for the error text.
  if (r->version < kReplayOldestVersion || r->version > kReplayVersion)
    return in.Fail(ReplayError::OtherVersion);
  if (!ParseHeader(in, r)) return false;

  ReplayFrame previous;
  for (;;) {
    // Each record's start is kept, so the end record's checksum can be checked over every byte
    // before its tag.
    const size_t recordStart = in.pos();
    uint8_t tag;
    // Running out of bytes before an end record reads as CutShort here.
    if (!in.U8(&tag)) return false;
    if (tag == kTagFrame) {
      // The frame count must fit the end record's 32-bit field.
      if (r->frames.size() == UINT32_MAX) return in.Corrupt();
      ReplayFrame f;
      if (!ParseFrame(in, previous, &f)) return false;
      r->frames.push_back(f);
      previous = f;
    } else if (tag == kTagCheckpoint) {
      ReplayCheckpoint c;
      if (!ParseCheckpoint(in, *r, &c)) return false;
      r->checkpoints.push_back(std::move(c));
    } else if (tag == kTagLoad && r->version >= 4) {
      ReplayLoad l;
      if (!ParseLoad(in, *r, &l)) return false;
      r->loads.push_back(std::move(l));
    } else if (tag == kTagEnd) {
      uint32_t frameCount;
      uint64_t checksum;
      if (!in.U32(&frameCount) || !in.U64(&checksum)) return false;
      if (frameCount != r->frames.size()) return in.Corrupt();
      if (checksum != Fnv1a64(data, recordStart)) return in.Corrupt();
      // Any byte after the end record is Corrupted.
      if (in.left() != 0) return in.Corrupt();
      return true;
    } else {
      return in.Corrupt();
    }
  }
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The write-side checks mirror what the parser rejects, so any header ReplayEncoder accepts reads
// back. Texture names are refused because Header never writes them.
bool ValidHeader(const Replay& h, std::string* error) {
  if (!GoodMissionName(h.settings.mission)) {
    *error = "the mission's name \"" + h.settings.mission + "\" is not a name of the missions folder";
    return false;
  }
  for (int32_t key : h.settings.keys)
    if (!BindableKey(key)) {
      *error = "key " + std::to_string(key) + " cannot be bound";
      return false;
    }
  if (h.dataFiles.size() > kReplayMaxDataFiles) {
    *error = "too many data files (" + std::to_string(h.dataFiles.size()) + ", at most " +
             std::to_string(kReplayMaxDataFiles) + ")";
    return false;
  }
  for (size_t i = 0; i < h.dataFiles.size(); ++i) {
    const ReplayDataFile& f = h.dataFiles[i];
    if (!GoodName(f.name, kReplayMaxDataFileName)) {
      *error = "bad data file name \"" + f.name + "\"";
      return false;
    }
    if (!f.present && f.hash != 0) {
      *error = "data file \"" + f.name + "\" is absent but has a hash";
      return false;
    }
    for (size_t j = 0; j < i; ++j)
      if (h.dataFiles[j].name == f.name) {
        *error = "data file \"" + f.name + "\" is listed twice";
        return false;
      }
  }
  if (!h.textureIds.empty()) {
    *error = "texture ids are kept only by replays before version 5";
    return false;
  }
  return true;
}

}  // namespace

// out receives the parsed replay only on success. On failure it is emptied but keeps the version
// read, 0 when the file ended before it, for ReplayErrorText.
ReplayError ParseReplay(const uint8_t* data, size_t size, Replay* out) {
  Replay r;
  r.version = 0;  // until the file says
  Parser in(data, size);
  if (ParseAll(data, size, in, &r)) {
    *out = std::move(r);
    return ReplayError::None;
  }
  *out = Replay{};
  out->version = r.version;
  return in.error();
}

// Reads the whole file, then parses it. Anything that is not a regular file, cannot be opened or
// fails a read is Unreadable; reads interrupted by a signal are retried.
ReplayError ReadReplayFile(const std::string& path, Replay* out) {
  *out = Replay{};
  out->version = 0;
  // Non-blocking, so that a FIFO in the way is turned down instead of waited on.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ReplayError::Unreadable;
  struct stat st;
  // The size check also guards the cast below.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    close(fd);
    return ReplayError::Unreadable;
  }
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  // A huge file is only looked at far enough to say what it is not.
  const size_t wanted = static_cast<size_t>(fileSize > kMaxFileSize ? sizeof kMagic : fileSize);
  std::vector<uint8_t> bytes(wanted);
  size_t got = 0;
  while (got < wanted) {
    const ssize_t n = read(fd, bytes.data() + got, wanted - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return ReplayError::Unreadable;
    }
    if (n == 0) break;  // the file shrank under us: parse what is there
    got += static_cast<size_t>(n);
  }
  close(fd);
  // Shrunk to what was read, so a file that shrank is parsed at its real length.
  bytes.resize(got);
  if (fileSize > kMaxFileSize) {
    if (got < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
      return ReplayError::NotAReplay;
    return ReplayError::Corrupted;
  }
  return ParseReplay(bytes.data(), bytes.size(), out);
}

// One sentence per error; fileVersion is used only for OtherVersion.
std::string ReplayErrorText(ReplayError error, const std::string& path, uint32_t fileVersion) {
  const std::string file = Quoted(path);
  switch (error) {
    case ReplayError::None:
      return "The replay " + file + " reads without problems.";
    case ReplayError::Unreadable:
      return "Cannot read the replay " + file + ": it is missing, a folder, or not readable.";
    case ReplayError::NotAReplay:
      return file + " is not an Iron Veil replay.";
    case ReplayError::OtherVersion:
      return "The replay " + file + " is in format version " + std::to_string(fileVersion) +
             "; this game plays versions " + std::to_string(kReplayOldestVersion) + " to " +
             std::to_string(kReplayVersion) + " only.";
    case ReplayError::CutShort:
      return "The replay " + file +
             " is cut short: it ends before its end record, as a recording does when the game "
             "crashed or was killed while recording.";
    case ReplayError::Corrupted:
      return "The replay " + file +
             " is corrupted: a record, count, name or its checksum does not check out.";
  }
  // Reached only for a value outside the listed errors.
  return "The replay " + file + " cannot be played.";
}

// Always writes the current version with keys and mission, whatever h.version says. Signed
// settings go out as their two's-complement bits and each name's length as one byte, which
// ValidHeader's limit keeps in range for data file names.
bool ReplayEncoder::Header(const Replay& h, std::string* error) {
  if (!ValidHeader(h, error)) return false;
  Put(kMagic, sizeof kMagic);
  U32(kReplayVersion);
  const ReplaySettings& s = h.settings;
  for (int32_t v : {s.fullscreen, s.screenWidth, s.screenHeight, s.bumpMaps, s.debugOverlay,
                    s.scenarioMode, s.soundsEnabled})
    U32(static_cast<uint32_t>(v));
  U8(kReplayKeyCount);
  for (int i = 0; i < kReplayKeyCount; ++i)
    U8(static_cast<uint8_t>(s.keys[static_cast<size_t>(i)]));
  U8(static_cast<uint8_t>(s.mission.size()));
  Put(s.mission.data(), s.mission.size());
  U32(static_cast<uint32_t>(h.dataFiles.size()));
  for (const ReplayDataFile& f : h.dataFiles) {
    U8(static_cast<uint8_t>(f.name.size()));
    Put(f.name.data(), f.name.size());
    U8(f.present ? 1 : 0);
    U64(f.hash);
  }
  U32(h.seed);
  return true;
}

// The mirror of ParseFrame: previous_ starts as a default frame, like the parser's `previous`, so
// both sides agree which groups were written. A frame with no message and nothing changed takes 18
// bytes: tag, flags and two doubles.
bool ReplayEncoder::Frame(const ReplayFrame& f, std::string* error) {
  if (frames_ == UINT32_MAX) {
    *error = "too many frames";
    return false;
  }
  uint8_t flags = 0;
  if (f.hasMessage) flags |= kHasMessage;
  if (f.pointerX != previous_.pointerX || f.pointerY != previous_.pointerY) flags |= kHasPointer;
  if (f.clientWidth != previous_.clientWidth || f.clientHeight != previous_.clientHeight)
    flags |= kHasClientSize;
  // Compared as bits: -0 after +0, or another NaN, is a change to keep.
  if (Bits(f.worldX) != Bits(previous_.worldX) || Bits(f.worldY) != Bits(previous_.worldY))
    flags |= kHasWorldPoint;

  U8(kTagFrame);
  U8(flags);
  U64(Bits(f.frameFactor));
  U64(Bits(f.gameTime));
  if (flags & kHasMessage) {
    U32(f.message);
    U64(f.wParam);
    U64(static_cast<uint64_t>(f.lParam));
  }
  if (flags & kHasPointer) {
    U32(static_cast<uint32_t>(f.pointerX));
    U32(static_cast<uint32_t>(f.pointerY));
  }
  if (flags & kHasClientSize) {
    U32(static_cast<uint32_t>(f.clientWidth));
    U32(static_cast<uint32_t>(f.clientHeight));
  }
  if (flags & kHasWorldPoint) {
    U64(Bits(f.worldX));
    U64(Bits(f.worldY));
  }
  previous_ = f;
  ++frames_;
  return true;
}

// Enforces what ParseCheckpoint checks. The frame must equal the frames written, so checkpoint
// frames rise with them, and the lastCheckpoint_ test allows only one per frame.
bool ReplayEncoder::Checkpoint(const ReplayCheckpoint& c, std::string* error) {
  if (c.frame != frames_) {
    *error = "checkpoint for frame " + std::to_string(c.frame) + " after " +
             std::to_string(frames_) + " frames";
    return false;
  }
  if (anyCheckpoint_ && lastCheckpoint_ == c.frame) {
    *error = "a second checkpoint at frame " + std::to_string(c.frame);
    return false;
  }
  if (c.parts.size() > kReplayMaxParts) {
    *error = "too many checkpoint parts (" + std::to_string(c.parts.size()) + ", at most " +
             std::to_string(kReplayMaxParts) + ")";
    return false;
  }
  for (size_t i = 0; i < c.parts.size(); ++i) {
    if (!GoodName(c.parts[i].first, kReplayMaxPartName)) {
      *error = "bad checkpoint part name \"" + c.parts[i].first + "\"";
      return false;
    }
    for (size_t j = 0; j < i; ++j)
      if (c.parts[j].first == c.parts[i].first) {
        *error = "checkpoint part \"" + c.parts[i].first + "\" is listed twice";
        return false;
      }
  }
  U8(kTagCheckpoint);
  U32(c.frame);
  U8(static_cast<uint8_t>(c.parts.size()));
  for (const auto& [name, hash] : c.parts) {
    U8(static_cast<uint8_t>(name.size()));
    Put(name.data(), name.size());
    U64(hash);
  }
  anyCheckpoint_ = true;
  lastCheckpoint_ = c.frame;
  return true;
}

// Same rules for a loaded game, whose size must also fit the parser's range of 1 to
// kReplayMaxLoadBytes.
bool ReplayEncoder::Load(const ReplayLoad& l, std::string* error) {
  if (l.frame != frames_) {
    *error = "a load at frame " + std::to_string(l.frame) + " after " + std::to_string(frames_) +
             " frames";
    return false;
  }
  if (anyLoad_ && lastLoad_ == l.frame) {
    *error = "a second load at frame " + std::to_string(l.frame);
    return false;
  }
  if (l.save.empty() || l.save.size() > kReplayMaxLoadBytes) {
    *error = "a loaded game of " + std::to_string(l.save.size()) + " bytes";
    return false;
  }
  U8(kTagLoad);
  U32(l.frame);
  U32(static_cast<uint32_t>(l.save.size()));
  Put(l.save.data(), l.save.size());
  anyLoad_ = true;
  lastLoad_ = l.frame;
  return true;
}

void ReplayEncoder::End() {
  // The checksum covers everything before the end record.
  const uint64_t checksum = checksum_;
  U8(kTagEnd);
  U32(frames_);
  U64(checksum);
}

// Every byte passes here, so checksum_ covers the whole file even after ReplayWriter clears
// bytes_.
void ReplayEncoder::Put(const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + size);
  checksum_ = Fnv1a64(data, size, checksum_);
}

void ReplayEncoder::U32(uint32_t v) {
  // Least significant byte first, as Parser::U32 reads them.
  const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  Put(b, sizeof b);
}

void ReplayEncoder::U64(uint64_t v) {
  uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
  Put(b, sizeof b);
}

// Entries due at a frame count are written before the next frame and once more after the last, so
// a checkpoint at frame 0 precedes every frame. An entry whose frame was already passed, or lies
// beyond the frames, stops its loop and is reported below.
bool EncodeReplay(const Replay& replay, std::vector<uint8_t>* out, std::string* error) {
  ReplayEncoder encoder;
  if (!encoder.Header(replay, error)) return false;
  size_t next = 0, nextLoad = 0;
  // After a frame: its checkpoint, then a game loaded there, as the recorder writes them.
  const auto checkpointsDue = [&]() {
    while (next < replay.checkpoints.size() && replay.checkpoints[next].frame == encoder.frames())
      if (!encoder.Checkpoint(replay.checkpoints[next++], error)) return false;
    while (nextLoad < replay.loads.size() && replay.loads[nextLoad].frame == encoder.frames())
      if (!encoder.Load(replay.loads[nextLoad++], error)) return false;
    return true;
  };
  for (const ReplayFrame& f : replay.frames) {
    if (!checkpointsDue() || !encoder.Frame(f, error)) return false;
  }
  if (!checkpointsDue()) return false;
  if (nextLoad != replay.loads.size()) {
    *error = "a load at frame " + std::to_string(replay.loads[nextLoad].frame) +
             " does not fit the " + std::to_string(replay.frames.size()) + " frames";
    return false;
  }
  if (next != replay.checkpoints.size()) {
    const ReplayCheckpoint& c = replay.checkpoints[next];
    *error = "checkpoint for frame " + std::to_string(c.frame) + " does not fit the " +
             std::to_string(replay.frames.size()) + " frames";
    return false;
  }
  encoder.End();
  *out = std::move(encoder.bytes());
  return true;
}

std::vector<ReplayDataFile> HashDataFiles(const std::string& folder,
                                          const std::vector<std::string>& missions) {
  // The fixed data files, then the files of valid mission names under missions/.
  std::vector<std::string> names(std::begin(kDataFileNames), std::end(kDataFileNames));
  for (const std::string& m : missions)
    if (GoodMissionName(m)) names.push_back("missions/" + m + ".ivm");
  std::vector<ReplayDataFile> files;
  for (const std::string& name : names) {
    ReplayDataFile f;
    f.name = name;
    const std::string path = folder.empty() ? std::string(name) : folder + "/" + name;
    // Opened non-blocking so a FIFO is not waited on. Anything that is not a regular file, or
    // whose read fails, is left not present.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      // Hashed in 16 KiB chunks that continue the FNV-1a state, so the result equals one hash over
      // the whole file.
      uint64_t hash = kFnvOffset;
      uint8_t buffer[16384];
      bool ok = true;
      for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        hash = Fnv1a64(buffer, static_cast<size_t>(n), hash);
      }
      if (ok) {
        f.present = true;
        f.hash = hash;
      }
    }
    if (fd >= 0) close(fd);
    files.push_back(f);
  }
  return files;
}

// Lists recorded files that are missing now or differ in presence or hash, then current files the
// recording lacks; e.g. a mission file added since the recording is named.
std::vector<std::string> DifferingDataFiles(const std::vector<ReplayDataFile>& recorded,
                                            const std::vector<ReplayDataFile>& current) {
  const auto find = [](const std::vector<ReplayDataFile>& list, const std::string& name) {
    for (const ReplayDataFile& f : list)
      if (f.name == name) return &f;
    return static_cast<const ReplayDataFile*>(nullptr);
  };
  std::vector<std::string> names;
  for (const ReplayDataFile& r : recorded) {
    const ReplayDataFile* c = find(current, r.name);
    if (!c || c->present != r.present || c->hash != r.hash) names.push_back(r.name);
  }
  for (const ReplayDataFile& c : current)
    if (!find(recorded, c.name)) names.push_back(c.name);
  return names;
}

std::string DifferingDataFilesText(const std::string& path, const std::vector<std::string>& names) {
  std::string list;
  // Names are joined with ", ".
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return "The replay " + Quoted(path) + " was recorded with other data files (" + list +
         "); it would not play back the same.";
}

// A writer dropped before Finish discards its part file.
ReplayWriter::~ReplayWriter() { Abandon(); }

// The header is encoded and checked before the part file is made, so a bad header leaves nothing
// on disk.
bool ReplayWriter::Open(const std::string& path, const Replay& header) {
  if (part_.isOpen()) {
    error_ = "A replay is already being recorded to " + Quoted(part_.path()) + ".";
    return false;
  }
  error_.clear();
  failed_ = false;
  if (path.empty()) {
    error_ = "No file name was given for the replay.";
    return false;
  }
  ReplayEncoder encoder;
  std::string why;
  if (!encoder.Header(header, &why)) {
    error_ = "Cannot record to " + Quoted(path) + ": " + why + ".";
    return false;
  }
  // setvbuf comes right after the open, before any write, as stdio requires.
  if (!part_.Open(path)) {
    error_ = "Cannot create the replay file " + Quoted(part_.partPath()) + ": " +
             std::strerror(part_.error()) + ".";
    return false;
  }
  // Frames arrive in dribs of 18 bytes or so: gather them in a big buffer.
  std::setvbuf(part_.file(), nullptr, _IOFBF, 1 << 16);
  encoder_ = std::move(encoder);
  // Writes the header bytes at once.
  return Flush(false);
}

bool ReplayWriter::Frame(const ReplayFrame& frame) {
  if (!part_.isOpen()) return NotOpen();
  std::string why;
  if (!encoder_.Frame(frame, &why)) {
    error_ = "Cannot record frame " + std::to_string(encoder_.frames()) + ": " + why + ".";
    return false;
  }
  // Each record goes to stdio as soon as it is encoded, so the encoder's buffer holds at most one
  // record.
  return Flush(false);
}

bool ReplayWriter::Load(const ReplayLoad& load) {
  if (!part_.isOpen()) return NotOpen();
  std::string why;
  if (!encoder_.Load(load, &why)) {
    error_ = "Cannot record a loaded game: " + why + ".";
    return false;
  }
  return Flush(false);
}

bool ReplayWriter::Checkpoint(const ReplayCheckpoint& checkpoint) {
  if (!part_.isOpen()) return NotOpen();
  std::string why;
  if (!encoder_.Checkpoint(checkpoint, &why)) {
    error_ = "Cannot record a checkpoint: " + why + ".";
    return false;
  }
  return Flush(false);
}

// The end record is written and forced to disk before Commit; the step that fails picks the
// message.
bool ReplayWriter::Finish() {
  if (!part_.isOpen()) return NotOpen();
  encoder_.End();
  if (!Flush(true)) return false;
  if (!part_.Commit()) {
    failed_ = true;
    const std::string why = std::strerror(part_.error());
    if (part_.failedStep() == PartFile::Step::Rename)
      error_ = "Cannot rename " + Quoted(part_.partPath()) + " to " + Quoted(part_.path()) + ": " +
               why + ".";
    else
      error_ = "Cannot write the replay file " + Quoted(part_.partPath()) + ": " + why + ".";
    return false;
  }
  // A fresh encoder, so its buffer, counts and checksum start over.
  encoder_ = ReplayEncoder{};
  return true;
}

void ReplayWriter::Abandon() {
  if (!part_.isOpen()) return;
  part_.Abandon();
  encoder_ = ReplayEncoder{};
}

// Hands the encoded bytes to stdio; `force` also pushes them to the disk.
bool ReplayWriter::Flush(bool force) {
  std::vector<uint8_t>& bytes = encoder_.bytes();
  if (!part_.Write(bytes.data(), bytes.size())) return Fail(std::strerror(part_.error()));
  // Cleared after the write so no byte goes out twice.
  bytes.clear();
  if (force) {
    if (std::fflush(part_.file()) != 0) return Fail(std::strerror(errno));
    // On disk before the rename, or a crash could leave an empty FILE.
    if (fsync(fileno(part_.file())) != 0) return Fail(std::strerror(errno));
  }
  return true;
}

// Keeps the reason of a write failure that closed the recording.
bool ReplayWriter::NotOpen() {
  // After a write failure that failure's reason stays, so a later call reports it rather than the
  // generic note.
  if (!failed_) error_ = "No replay is being recorded.";
  return false;
}

// A write failure loses the recording: the part file goes at once.
bool ReplayWriter::Fail(const std::string& why) {
  part_.Abandon();
  failed_ = true;
  error_ = "Cannot write the replay file " + Quoted(part_.partPath()) + ": " + why + ".";
  return false;
}

bool WriteReplayFile(const std::string& path, const Replay& replay, std::string* error) {
  ReplayWriter writer;
  bool ok = writer.Open(path, replay);
  size_t next = 0, nextLoad = 0;
  // i runs up to frames.size() inclusive, so checkpoints and loads after the last frame are
  // written too. At the same count a checkpoint comes before a load, as in EncodeReplay.
  for (size_t i = 0; ok && i <= replay.frames.size(); ++i) {
    while (ok && next < replay.checkpoints.size() && replay.checkpoints[next].frame == i)
      ok = writer.Checkpoint(replay.checkpoints[next++]);
    while (ok && nextLoad < replay.loads.size() && replay.loads[nextLoad].frame == i)
      ok = writer.Load(replay.loads[nextLoad++]);
    if (ok && i < replay.frames.size()) ok = writer.Frame(replay.frames[i]);
  }
  // Entries left over had frames out of order or past the end.
  if (ok && (next != replay.checkpoints.size() || nextLoad != replay.loads.size())) {
    *error =
        "Cannot record to " + Quoted(path) + ": a checkpoint or a load does not fit the frames.";
    return false;  // the writer's destructor drops the part file
  }
  if (ok) ok = writer.Finish();
  // Any writer failure, including a failed Open, gives the writer's own message.
  if (!ok) *error = writer.error();
  return ok;
}
