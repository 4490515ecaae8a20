import struct, sys, zlib
def convert(src, dst, crop=None):
    data = open(src, 'rb').read()
    f = struct.unpack('>25I', data[:100])
    header_size, bpp, bpl, width, height, ncolors, byte_order = f[0], f[11], f[12], f[4], f[5], f[19], f[7]
    assert bpl // width == 4, (bpp, bpl)
    pixels = data[header_size + ncolors * 12:]
    x0, y0, w, h = crop or (0, 0, width, height)
    rows = []
    for y in range(y0, y0 + h):
        line = pixels[y * bpl + x0 * 4:y * bpl + (x0 + w) * 4]
        rgb = bytearray(w * 3)
        if byte_order == 0:  # BGRX
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        else:  # XRGB
            rgb[0::3], rgb[1::3], rgb[2::3] = line[1::4], line[2::4], line[3::4]
        rows.append(b'\0' + bytes(rgb))
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b'')
    open(dst, 'wb').write(png)
if __name__ == '__main__':
    crop = tuple(int(v) for v in sys.argv[3].split(',')) if len(sys.argv) > 3 else None
    convert(sys.argv[1], sys.argv[2], crop)
