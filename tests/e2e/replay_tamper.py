#!/usr/bin/python3
"""Changes one value of a replay and writes the file back with a correct end
checksum, so the file reads as whole:
  - one part hash of the first checkpoint: the file no longer matches the
    game it recorded, and playback must notice at that checkpoint;
  - the frame factor of frame N (counted from 1): the value must be refused
    when the file is read;
  - the message of frame N becomes a window-size message (800 x 600): a
    message a headless playback must take without any GL.

usage: replay_tamper.py IN OUT PART          -> prints the checkpoint's frame number
       replay_tamper.py IN OUT --frame-factor N VALUE
       replay_tamper.py IN OUT --size-message N
"""
import struct
import sys


def fnv1a(data):
    h = 14695981039346656037
    for b in data:
        h ^= b
        h = (h * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def finish(data, dst):
    end = len(data) - 13  # the end record: tag, u32, u64
    struct.pack_into("<Q", data, end + 5, fnv1a(data[:end]))
    open(dst, "wb").write(data)


def main():
    src, dst, part = sys.argv[1], sys.argv[2], sys.argv[3].encode()
    frame_wanted = int(sys.argv[4]) if part.startswith(b"--") else 0
    frames = 0
    data = bytearray(open(src, "rb").read())
    (version,) = struct.unpack_from("<I", data, 8)
    pos = 8 + 4 + 7 * 4
    if version >= 2:
        pos += 1 + data[pos]  # the key bindings
    if version >= 3:
        pos += 1 + data[pos]  # the mission's name
    (count,) = struct.unpack_from("<I", data, pos)
    pos += 4
    for _ in range(count):
        pos += 1 + data[pos] + 1 + 8
    pos += 4  # seed
    if version < 5:  # the texture ids, dropped in version 5
        (textures,) = struct.unpack_from("<I", data, pos)
        pos += 4 + 4 * textures
    while True:
        tag = data[pos]
        pos += 1
        if tag == ord("F"):
            flags = data[pos]
            frames += 1
            if frames == frame_wanted and part == b"--frame-factor":
                struct.pack_into("<d", data, pos + 1, float(sys.argv[5]))
                finish(data, dst)
                return
            if frames == frame_wanted and part == b"--size-message":
                message = struct.pack("<IQq", 5, 0, (600 << 16) | 800)
                at = pos + 1 + 16
                if flags & 1:
                    data[at:at + 20] = message
                else:
                    data[pos] = flags | 1
                    data[at:at] = message
                finish(data, dst)
                return
            pos += 1 + 16
            pos += 20 if flags & 1 else 0
            pos += 8 if flags & 2 else 0
            pos += 8 if flags & 4 else 0
            pos += 16 if flags & 8 else 0
        elif tag == ord("C"):
            (frame,) = struct.unpack_from("<I", data, pos)
            pos += 4
            parts = data[pos]
            pos += 1
            for _ in range(parts):
                n = data[pos]
                name = bytes(data[pos + 1:pos + 1 + n])
                pos += 1 + n
                if name == part:
                    data[pos] ^= 1
                    finish(data, dst)
                    print(frame)
                    return
                pos += 8
        else:
            sys.exit("no such checkpoint part or frame")


main()
