/*
 * Encodes and decodes the network messages with one field walk, Wire, used in both directions, so
 * the bytes the writer makes are the bytes the reader takes and both refuse the same values. Each
 * message starts with its kind's tag byte; Fields dispatches to one function per kind, which reads
 * or writes each field in order and checks its range, list counts, order and uniqueness. The first
 * problem stops the walk and comes back as text naming the message and the field; success is the
 * empty string. ReadNetMessage also refuses trailing bytes, and EncodeNetMessage leaves no bytes
 * behind on failure.
 */
#include "net/protocol.h"

#include <algorithm>
#include <cstring>

#include "core/mission.h"

namespace {

// One walk over a message's fields serves both directions, so the bytes the
// writer makes are exactly the ones the reader takes, and both check each
// value in the same order (a record's own value when writing, before it is
// narrowed to its field; the value read when reading).
struct Wire {
  // True: fields are read from data. False: they are appended to out.
  bool reading = true;
  const uint8_t* data = nullptr;
  // pos is the next byte to read; only reading uses data, size and pos.
  size_t size = 0, pos = 0;
  std::vector<uint8_t>* out = nullptr;
  // The first failure's text, as set by Bad.
  std::string problem;
  // Which entry of a list the fields belong to, for the messages.
  const char* entry = nullptr;
  // Zero-based here; Field shows it one-based.
  size_t index = 0;

  // Cannot wrap, since every read checks its length against it before advancing pos.
  size_t Left() const { return size - pos; }
  // "the view width", or "player entry 2's view width" within a list.
  std::string Field(const char* field) const {
    if (!entry) return field;
    // Example: entry "player entry", index 1 and field "the view width" give "player entry 2's
    // view width"; the leading "the " is dropped only inside a list.
    if (std::strncmp(field, "the ", 4) == 0) field += 4;
    return std::string(entry) + " " + std::to_string(index + 1) + "'s " + field;
  }
  // Returns false, so a check can end the walk with return w.Bad(...).
  bool Bad(std::string what) {
    problem = std::move(what);
    return false;
  }
  bool CutShort(const char* field) { return Bad("cut short at " + Field(field)); }

  // On reading, a field longer than the bytes left is refused before any copy, so nothing past
  // data + size is touched.
  bool Raw(const char* field, uint8_t* bytes, size_t n) {
    if (reading) {
      if (n > Left()) return CutShort(field);
      std::memcpy(bytes, data + pos, n);
      pos += n;
    } else {
      out->insert(out->end(), bytes, bytes + n);
    }
    return true;
  }
  // Little-endian, `n` bytes of v.
  bool Unsigned(const char* field, uint64_t* v, int n) {
    uint8_t b[8];
    // Writing sends these bytes, lowest first; when reading, Raw overwrites them.
    for (int i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(*v >> (8 * i));
    if (!Raw(field, b, static_cast<size_t>(n))) return false;
    if (reading) {
      *v = 0;
      // Assembled from the last byte down: bytes 0x34 0x12 with n = 2 give 0x1234.
      for (int i = n - 1; i >= 0; --i) *v = (*v << 8) | b[i];
    }
    return true;
  }
  template <typename T>
  bool Int(const char* field, T* v, int n) {
    uint64_t u = static_cast<uint64_t>(*v);
    if (!Unsigned(field, &u, n)) return false;
    // Read values are narrowed to T with no sign extension: a one-byte field gives 0 to 255 in an
    // int32_t, and the range checks that follow see that value.
    if (reading) *v = static_cast<T>(u);
    return true;
  }
  bool I16(const char* field, int32_t* v) {
    uint64_t u = static_cast<uint16_t>(*v);
    if (!Unsigned(field, &u, 2)) return false;
    // Sign-extends from 16 bits: 0xFFFF reads as -1, so negative pointer coordinates travel.
    if (reading) *v = static_cast<int16_t>(static_cast<uint16_t>(u));
    return true;
  }
  bool F64(const char* field, double* v) {
    uint64_t u;
    // Sent as its bit pattern, so -0.0 and every NaN payload come back bit for bit.
    std::memcpy(&u, v, sizeof u);
    if (!Unsigned(field, &u, 8)) return false;
    if (reading) std::memcpy(v, &u, sizeof u);
    return true;
  }
  // A one-byte length, then the bytes; its values are the caller's to check.
  bool Text(const char* field, std::string* s) {
    uint64_t n = s->size();
    if (!Unsigned(field, &n, 1)) return false;
    if (reading) {
      // A length byte larger than the bytes left is refused before the assign.
      if (n > Left()) return CutShort(field);
      s->assign(reinterpret_cast<const char*>(data + pos), static_cast<size_t>(n));
      pos += static_cast<size_t>(n);
    } else {
      // Appends at most 255 bytes.
      out->insert(out->end(), s->begin(), s->begin() + static_cast<ptrdiff_t>(std::min<uint64_t>(n, 255)));
    }
    return true;
  }
  // A count of entries of at least `entryBytes` each: nothing is allocated
  // for more than the bytes at hand hold.
  bool Count(const char* field, uint64_t* n, int countBytes, size_t entryBytes, size_t most,
             size_t least, const std::string& what) {
    // Checks least and most first, then, on reading, that n entries of entryBytes each fit in what
    // is left: 5 data files of at least 11 bytes need 55 bytes. So a forged count cannot make the
    // caller resize beyond the input.
    if (!Unsigned(field, n, countBytes)) return false;
    if (*n < least || *n > most)
      return Bad(what + " " + std::to_string(*n) + " is outside " + std::to_string(least) + " to " +
                 std::to_string(most));
    if (reading && *n * entryBytes > Left()) return CutShort(field);
    return true;
  }
};

bool Printable(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// A name of 1 to `most` printable bytes.
bool Name(Wire& w, const char* field, std::string* s, size_t most) {
  // The length is checked after the bytes are taken, so an empty or too-long name is refused with
  // its size in the message.
  if (!w.Text(field, s)) return false;
  if (s->empty() || s->size() > most)
    return w.Bad(w.Field(field) + " is " + std::to_string(s->size()) + " bytes long, not 1 to " +
                 std::to_string(most));
  if (!Printable(*s)) return w.Bad(w.Field(field) + " is not printable");
  return true;
}

bool Player(Wire& w, int32_t* player, int32_t lowest) {
  // One byte, so 0 to 255 before the range check. lowest is 1 for Welcome's joiner, Joined and
  // Left, and 0 for the rest.
  if (!w.Int("the player", player, 1)) return false;
  if (*player < lowest || *player >= kNetMaxPlayers)
    return w.Bad(w.Field("the player") + " " + std::to_string(*player) + " is not " +
                 std::to_string(lowest) + " to " + std::to_string(kNetMaxPlayers - 1));
  return true;
}

bool ViewSize(Wire& w, int32_t* width, int32_t* height) {
  // Width, then height, each two bytes unsigned and each checked before the next is walked; the
  // first one out of range ends the walk.
  for (auto [field, v] : {std::pair<const char*, int32_t*>{"the view width", width}, {"the view height", height}}) {
    if (!w.Int(field, v, 2)) return false;
    if (*v < 1 || *v > kReplayMaxScreenSize)
      return w.Bad(w.Field(field) + " " + std::to_string(*v) + " is outside 1 to " +
                   std::to_string(kReplayMaxScreenSize));
  }
  return true;
}

// Four bytes; every value is accepted here.
bool Frame(Wire& w, const char* field, uint32_t* frame) { return w.Int(field, frame, 4); }

bool HelloFields(Wire& w, NetHello* h) {
  if (!w.Int("the protocol version", &h->protocolVersion, 4)) return false;
  // Checked first, so a Hello of another version is refused before its other fields are
  // interpreted.
  if (h->protocolVersion != kNetProtocolVersion)
    return w.Bad("the protocol version " + std::to_string(h->protocolVersion) + " is not " +
                 std::to_string(kNetProtocolVersion));
  if (!Name(w, "the game version", &h->gameVersion, kNetMaxGameVersion)) return false;
  uint64_t count = h->dataFiles.size();
  // A name of one byte, present and the hash: 11 bytes at least.
  if (!w.Count("the data file count", &count, 1, 11, kNetMaxDataFiles, 0, "the data file count"))
    return false;
  // Resized only after Count has bounded the count by the bytes left; on writing, the record's own
  // list is walked.
  if (w.reading) h->dataFiles.resize(static_cast<size_t>(count));
  // Inside the loop, field names read as "data file N's ...".
  w.entry = "data file";
  for (size_t i = 0; i < h->dataFiles.size(); ++i) {
    w.index = i;
    NetDataFile& f = h->dataFiles[i];
    uint64_t present = f.present;
    if (!Name(w, "name", &f.name, kNetMaxDataFileName) || !w.Unsigned("presence", &present, 1))
      return false;
    // Checked on the raw byte before it becomes a bool, so 2 to 255 are refused rather than read
    // as true.
    if (present > 1) return w.Bad(w.Field("presence") + " " + std::to_string(present) + " is not 0 or 1");
    if (w.reading) f.present = present != 0;
    if (!w.Int("hash", &f.hash, 8)) return false;
    // A missing file must carry hash 0, so a missing file has only one encoding.
    if (!f.present && f.hash != 0) return w.Bad(w.Field("hash") + " is not 0 on a missing file");
    // Each name is compared with all the names before it, so no name can appear twice.
    for (size_t j = 0; j < i; ++j)
      if (h->dataFiles[j].name == f.name) return w.Bad(w.Field("name") + " is named twice");
  }
  // Cleared, so the fields after the list are named plainly.
  w.entry = nullptr;
  if (!Name(w, "the mission", &h->mission, kNetMaxMissionName)) return false;
  // Besides being printable, the name must pass GoodMissionName.
  if (!GoodMissionName(h->mission))
    return w.Bad("the mission \"" + h->mission + "\" is not a mission's name");
  return w.Int("the maths fingerprint", &h->mathsFingerprint, 8) &&
         ViewSize(w, &h->viewWidth, &h->viewHeight);
}

bool WelcomeFields(Wire& w, NetWelcome* m) {
  // The joiner is at least player 1; the welcomed player is never the host.
  if (!Player(w, &m->player, 1) || !w.Int("the input delay", &m->inputDelay, 1)) return false;
  if (m->inputDelay < 1 || m->inputDelay > kNetMaxInputDelay)
    return w.Bad("the input delay " + std::to_string(m->inputDelay) + " is outside 1 to " +
                 std::to_string(kNetMaxInputDelay));
  if (!Frame(w, "the start frame", &m->startFrame)) return false;
  // Summed in 64 bits: the joiner's first frame must still be a frame number, so start frame
  // UINT32_MAX with delay 1 is refused.
  const uint64_t joinFrame = uint64_t{m->startFrame} + m->inputDelay;
  if (joinFrame > UINT32_MAX) return w.Bad("the start frame " + std::to_string(m->startFrame) + " is past the last frame");
  uint64_t count = m->players.size();
  // 1 to kNetMaxPlayers entries of at least 9 bytes each: player (1), join frame (4), view width
  // and height (2 each).
  if (!w.Count("the player count", &count, 1, 9, static_cast<size_t>(kNetMaxPlayers), 1,
               "the player count"))
    return false;
  if (w.reading) m->players.resize(static_cast<size_t>(count));
  w.entry = "player entry";
  for (size_t i = 0; i < m->players.size(); ++i) {
    w.index = i;
    NetPlayerEntry& p = m->players[i];
    if (!Player(w, &p.player, 0)) return false;
    // The players must strictly ascend, so none repeats.
    if (i > 0 && p.player <= m->players[i - 1].player)
      return w.Bad(w.Field("player") + " " + std::to_string(p.player) + " is out of order");
    if (!Frame(w, "join frame", &p.joinFrame) || !ViewSize(w, &p.viewWidth, &p.viewHeight)) return false;
    // The joiner's own entry must join at start frame + input delay, the frame at which
    // StartLockstep joins the local player.
    if (p.player == m->player && p.joinFrame != joinFrame)
      return w.Bad(w.Field("join frame") + " " + std::to_string(p.joinFrame) +
                   " is not the start frame and the input delay, " + std::to_string(joinFrame));
  }
  w.entry = nullptr;
  // As the entries ascend, requiring the host at the front also means no entry sorts before it.
  if (m->players.front().player != kNetHostPlayer) return w.Bad("the players leave out the host");
  bool joiner = false;
  // The order check has already run, so at most one entry can match the joiner.
  for (const NetPlayerEntry& p : m->players) joiner = joiner || p.player == m->player;
  if (!joiner) return w.Bad("the players leave out the joiner, player " + std::to_string(m->player));
  uint64_t saveSize = m->save.size();
  // A four-byte length of 1 to kNetMaxSaveBytes; Count checks that it fits in what is left before
  // the resize.
  if (!w.Count("the save's size", &saveSize, 4, 1, kNetMaxSaveBytes, 1, "the save's size")) return false;
  if (w.reading) m->save.resize(static_cast<size_t>(saveSize));
  // On reading, Raw fills the resized buffer; on writing, it appends the save.
  return w.Raw("the save", m->save.data(), m->save.size());
}

bool RefuseFields(Wire& w, NetRefuse* m) {
  if (!w.Int("the reason", &m->reason, 1)) return false;
  // Compared as ints: only tags from Protocol to Damaged are accepted.
  const int reason = static_cast<int>(m->reason);
  if (reason < static_cast<int>(NetRefusal::Protocol) || reason > static_cast<int>(NetRefusal::Damaged))
    return w.Bad("the reason " + std::to_string(reason) + " is not one the game gives");
  return Name(w, "the text", &m->text, kNetMaxRefuseText);
}

// A Turn's flag bits: which optional groups of fields follow.
constexpr uint8_t kHasMessage = 1, kHasPointer = 2, kHasClientSize = 4, kHasWorldPoint = 8;
// Any bit outside these four is refused on either side.
constexpr uint8_t kKnownFlags = kHasMessage | kHasPointer | kHasClientSize | kHasWorldPoint;

// Tests the bits, not the value: -0.0 counts as set, so its sign survives writing; only +0.0 may
// be left out.
bool NonZeroBits(double v) {
  uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  return u != 0;
}

bool TurnFields(Wire& w, NetTurn* t) {
  FrameRecord& f = t->input;
  if (!Player(w, &t->player, 0) || !Frame(w, "the frame", &t->frame)) return false;
  // A field left out is 0 (the world point +0.0); each turn stands alone.
  uint8_t flags = 0;
  if (!w.reading) {
    // A group is sent only when one of its fields is nonzero. Reading a missing group leaves the
    // zeros of a fresh record, so the round trip is exact.
    flags = (f.hasMessage ? kHasMessage : 0) | (f.pointerX || f.pointerY ? kHasPointer : 0) |
            (f.clientWidth || f.clientHeight ? kHasClientSize : 0) |
            (NonZeroBits(f.worldX) || NonZeroBits(f.worldY) ? kHasWorldPoint : 0);
  }
  if (!w.Int("the flags", &flags, 1)) return false;
  if (flags & ~kKnownFlags) return w.Bad("the flags " + std::to_string(flags) + " hold unknown bits");
  // Reading starts from a fresh record, so no field of an earlier turn survives.
  if (w.reading) f = FrameRecord{};
  const bool host = t->player == kNetHostPlayer;
  // Only a host turn carries the clock, with no flag; other players' turns leave it out.
  if (host && (!w.F64("the frame factor", &f.frameFactor) || !w.F64("the game time", &f.gameTime)))
    return false;
  if (flags & kHasMessage) {
    if (w.reading) f.hasMessage = true;
    if (!w.Int("the message", &f.message, 2) || !w.Int("the message's first parameter", &f.wParam, 4) ||
        !w.Int("the message's second parameter", &f.lParam, 4))
      return false;
  }
  if ((flags & kHasPointer) && (!w.I16("the pointer", &f.pointerX) || !w.I16("the pointer", &f.pointerY)))
    return false;
  if ((flags & kHasClientSize) &&
      (!w.Int("the window size", &f.clientWidth, 2) || !w.Int("the window size", &f.clientHeight, 2)))
    return false;
  if ((flags & kHasWorldPoint) &&
      (!w.F64("the world point", &f.worldX) || !w.F64("the world point", &f.worldY)))
    return false;
  // Only the host decides the clock; time starts at 0, so no clock the game
  // gives is before it or moved less than its factor says.
  FrameRecord checked = f;
  // A non-host record's clock is not sent, so it is checked as 0, the value it reads back with.
  if (!host) checked.frameFactor = checked.gameTime = 0;
  if (std::string p = FrameProblem(checked, 0); !p.empty()) return w.Bad(std::move(p));
  return true;
}

bool JoinedFields(Wire& w, NetJoined* m) {
  // Player at least 1, then its frame, then its view size.
  return Player(w, &m->player, 1) && Frame(w, "the frame", &m->frame) &&
         ViewSize(w, &m->viewWidth, &m->viewHeight);
}

bool LeftFields(Wire& w, NetLeft* m) {
  if (!Player(w, &m->player, 1) || !Frame(w, "the last frame", &m->lastFrame) ||
      !w.Int("the reason", &m->reason, 1))
    return false;
  // Compared as the enum, so any reason byte past Lost is refused.
  if (m->reason > NetLeaveReason::Lost)
    return w.Bad("the reason " + std::to_string(static_cast<int>(m->reason)) + " is not 0 to 2");
  return true;
}

bool HashesFields(Wire& w, NetHashes* m) {
  if (!Player(w, &m->player, 0) || !Frame(w, "the frame", &m->frame)) return false;
  uint64_t count = m->parts.size();
  // A name of one byte and the hash: 10 bytes at least.
  if (!w.Count("the part count", &count, 1, 10, kNetMaxParts, 1, "the part count")) return false;
  if (w.reading) m->parts.resize(static_cast<size_t>(count));
  w.entry = "state hash";
  for (size_t i = 0; i < m->parts.size(); ++i) {
    w.index = i;
    if (!Name(w, "name", &m->parts[i].first, kNetMaxPartName) || !w.Int("hash", &m->parts[i].second, 8))
      return false;
    // Each part name must differ from all the names before it.
    for (size_t j = 0; j < i; ++j)
      if (m->parts[j].first == m->parts[i].first) return w.Bad(w.Field("name") + " is named twice");
  }
  w.entry = nullptr;
  return true;
}

bool DesyncFields(Wire& w, NetDesync* m) {
  // Player, frame and a part name of 1 to kNetMaxPartName printable bytes.
  return Player(w, &m->player, 0) && Frame(w, "the frame", &m->frame) &&
         Name(w, "the part", &m->part, kNetMaxPartName);
}

bool Fields(Wire& w, NetMessage* m) {
  switch (m->kind) {
    case NetMessageKind::Hello: return HelloFields(w, &m->hello);
    case NetMessageKind::Welcome: return WelcomeFields(w, &m->welcome);
    case NetMessageKind::Refuse: return RefuseFields(w, &m->refuse);
    case NetMessageKind::Turn: return TurnFields(w, &m->turn);
    case NetMessageKind::Joined: return JoinedFields(w, &m->joined);
    case NetMessageKind::Left: return LeftFields(w, &m->left);
    // HostQuit carries only a last frame, of any value.
    case NetMessageKind::HostQuit: return Frame(w, "the last frame", &m->hostQuit.lastFrame);
    case NetMessageKind::Hashes: return HashesFields(w, &m->hashes);
    case NetMessageKind::Desync: return DesyncFields(w, &m->desync);
  }
  // Reached only for a kind outside the enumerators.
  return w.Bad("no such message");
}

bool KnownKind(uint8_t tag) {
  // A byte cast to the enum matches one of these cases only if it is a known kind; any other tag
  // falls through to false.
  switch (static_cast<NetMessageKind>(tag)) {
    case NetMessageKind::Hello:
    case NetMessageKind::Welcome:
    case NetMessageKind::Refuse:
    case NetMessageKind::Turn:
    case NetMessageKind::Joined:
    case NetMessageKind::Left:
    case NetMessageKind::HostQuit:
    case NetMessageKind::Hashes:
    case NetMessageKind::Desync:
      return true;
  }
  return false;
}

// Writes into `scratch`; the caller keeps the bytes only when all is well.
std::string Write(const NetMessage& message, std::vector<uint8_t>* scratch) {
  // Checked before the tag is appended, so an unknown kind writes nothing.
  if (!KnownKind(static_cast<uint8_t>(message.kind))) return "no such message";
  Wire w;
  w.reading = false;
  w.out = scratch;
  // The tag byte comes first, where ReadNetMessage looks for it at data[0].
  scratch->push_back(static_cast<uint8_t>(message.kind));
  // Writing only reads the record; the walk takes it as it takes one to fill.
  if (!Fields(w, const_cast<NetMessage*>(&message)))
    return std::string(NetMessageName(message.kind)) + ": " + w.problem;
  return "";
}

}  // namespace

const char* NetMessageName(NetMessageKind kind) {
  switch (kind) {
    case NetMessageKind::Hello: return "Hello";
    case NetMessageKind::Welcome: return "Welcome";
    case NetMessageKind::Refuse: return "Refuse";
    case NetMessageKind::Turn: return "Turn";
    case NetMessageKind::Joined: return "Joined";
    case NetMessageKind::Left: return "Left";
    case NetMessageKind::HostQuit: return "HostQuit";
    case NetMessageKind::Hashes: return "Hashes";
    case NetMessageKind::Desync: return "Desync";
  }
  // Fallback for a kind outside the enumerators.
  return "no such message";
}

std::string NetMessageProblem(const NetMessage& message) {
  // Writes into a throwaway buffer: the writer's own checks are the validation.
  std::vector<uint8_t> scratch;
  return Write(message, &scratch);
}

std::string EncodeNetMessage(const NetMessage& message, std::vector<uint8_t>* out) {
  // Cleared before writing and again on a problem, so out never holds a partial message.
  out->clear();
  std::string problem = Write(message, out);
  if (!problem.empty()) out->clear();
  return problem;
}

std::string ReadNetMessage(const uint8_t* data, size_t size, NetMessage* out) {
  // Checked before data[0] is read.
  if (size == 0) return "an empty message";
  if (!KnownKind(data[0])) return "the tag " + std::to_string(data[0]) + " is no message";
  // Set before the walk, since Fields dispatches on it.
  out->kind = static_cast<NetMessageKind>(data[0]);
  Wire w;
  w.data = data;
  w.size = size;
  // The walk starts after the tag byte.
  w.pos = 1;
  if (!Fields(w, out)) return std::string(NetMessageName(out->kind)) + ": " + w.problem;
  // Bytes left after a complete message are refused, as in "Turn: 3 bytes after the end", so each
  // message has only one encoding.
  if (w.Left() != 0)
    return std::string(NetMessageName(out->kind)) + ": " + std::to_string(w.Left()) +
           (w.Left() == 1 ? " byte" : " bytes") + " after the end";
  return "";
}

bool PeekHelloVersion(const uint8_t* data, size_t size, uint32_t* version) {
  // Needs only the tag and the four little-endian version bytes (bytes 1 to 4). The rest of the
  // Hello is not looked at, so the version is found even where ReadNetMessage would refuse the
  // message.
  if (size < 5 || data[0] != static_cast<uint8_t>(NetMessageKind::Hello)) return false;
  *version = uint32_t{data[1]} | uint32_t{data[2]} << 8 | uint32_t{data[3]} << 16 | uint32_t{data[4]} << 24;
  return true;
}
