#!/usr/bin/python3
"""Prints the version resource of a Windows program, as Explorer's
Properties read it: the fixed file and product versions, then each string
of its string table as "Name: value", in the file's order; and the time
stamp of the resource directory, which must be 0 for the file to be the
same at every build. Exits 1 when the program has no version resource.

    version_resource.py tavrin.exe
"""
import struct
import sys

RT_VERSION = 16


def sections(pe):
    at = struct.unpack_from("<I", pe, 0x3C)[0]
    if pe[at:at + 4] != b"PE\0\0":
        sys.exit("version_resource.py: not a PE file")
    count, optional = struct.unpack_from("<H12xH", pe, at + 6)
    table = at + 24 + optional
    for i in range(count):
        name, vsize, rva, raw_size, raw = struct.unpack_from("<8sIIII", pe, table + 40 * i)
        yield name.rstrip(b"\0"), rva, raw, raw_size


def entries(pe, base, directory):
    """The entries of a resource directory: (id, is a directory, offset)."""
    named, numbered = struct.unpack_from("<12xHH", pe, base + directory)
    for i in range(named + numbered):
        ident, target = struct.unpack_from("<II", pe, base + directory + 16 + 8 * i)
        yield ident, bool(target & 0x80000000), target & 0x7FFFFFFF


def version_block(pe):
    for name, rva, raw, _ in sections(pe):
        if name != b".rsrc":
            continue
        stamp = struct.unpack_from("<I", pe, raw + 4)[0]
        for ident, is_dir, names in entries(pe, raw, 0):
            if ident != RT_VERSION or not is_dir:
                continue
            _, _, langs = next(entries(pe, raw, names))
            _, _, data = next(entries(pe, raw, langs))
            data_rva, size = struct.unpack_from("<II", pe, raw + data)
            start = raw + data_rva - rva
            return stamp, pe[start:start + size]
    sys.exit("version_resource.py: no version resource")


def node(block, at):
    """(key, value bytes, value is text, children, end) of the node at `at`."""
    length, value_length, kind = struct.unpack_from("<HHH", block, at)
    end = at + length
    key_end = at + 6
    while block[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = block[at + 6:key_end].decode("utf-16-le")
    here = (key_end + 2 + 3) & ~3
    size = value_length * 2 if kind == 1 else value_length
    value = block[here:here + size]
    here = (here + size + 3) & ~3
    children = []
    while here < end:
        child = node(block, here)
        children.append(child)
        here = (child[4] + 3) & ~3
    return key, value, kind == 1, children, end


def version(ms, ls):
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: version_resource.py PROGRAM.exe")
    with open(sys.argv[1], "rb") as f:
        pe = f.read()
    stamp, block = version_block(pe)
    key, fixed, _, children, _ = node(block, 0)
    if key != "VS_VERSION_INFO" or struct.unpack_from("<I", fixed)[0] != 0xFEEF04BD:
        sys.exit("version_resource.py: the version resource is malformed")
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", fixed, 8)
    print("file version:", version(file_ms, file_ls))
    print("product version:", version(product_ms, product_ls))
    for child in children:
        if child[0] != "StringFileInfo":
            continue
        for table in child[3]:
            for name, value, _, _, _ in table[3]:
                print(name + ":", value.decode("utf-16-le").rstrip("\0"))
    print("time stamp:", stamp)


if __name__ == "__main__":
    main()
