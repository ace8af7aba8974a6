/*
 * Encodes PNG by hand on zlib. After the signature and an IHDR chunk, each row is Sub-filtered
 * into a reused buffer and fed to a level-1 deflate stream. Each piece of compressed output
 * becomes its own IDAT chunk as soon as it is produced, and an empty IEND chunk closes the file. A
 * checkpoint is reported every 256 rows.
 */
#include "platform/EcriturePng.h"

#include "app/Avancement.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace orv {

namespace {

// Big-endian, as PNG stores lengths and sizes: 0x00000100 gives the bytes 0, 0, 1, 0.
void ajouter32(std::string& s, std::uint32_t v) {
    s += char(v >> 24);
    s += char(v >> 16);
    s += char(v >> 8);
    s += char(v);
}

// One chunk: length, type, data, CRC of type and data.
bool ecrireMorceau(QIODevice& sortie, const char type[4], const char* donnees, std::size_t taille) {
    std::string tete;
    ajouter32(tete, std::uint32_t(taille));
    tete.append(type, 4);
    // The CRC covers the type and the data, never the length field.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    // crc32 takes the length as a uInt: large data in pieces.
    for (std::size_t fait = 0; fait < taille;) {
        // Pieces of 2^30 bytes stay within uInt's range.
        const std::size_t n = std::min<std::size_t>(taille - fait, 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(donnees + fait), uInt(n));
        fait += n;
    }
    std::string fin;
    ajouter32(fin, std::uint32_t(crc));
    // A zero-length chunk such as IEND writes only its header and CRC, so its null data pointer is
    // never passed to write.
    return sortie.write(tete.data(), qint64(tete.size())) == qint64(tete.size()) &&
           (taille == 0 || sortie.write(donnees, qint64(taille)) == qint64(taille)) &&
           sortie.write(fin.data(), qint64(fin.size())) == qint64(fin.size());
}

}  // namespace

bool ecrirePng(const QImage& source, QIODevice& sortie) {
    // In RGB32 each scanline is an array of QRgb words; only red, green and blue are read below,
    // so any alpha is dropped.
    const QImage image =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int largeur = image.width(), hauteur = image.height();
    if (largeur <= 0 || hauteur <= 0) return false;

    static constexpr char SIGNATURE[] = "\x89PNG\r\n\x1a\n";
    if (sortie.write(SIGNATURE, 8) != 8) return false;
    std::string ihdr;
    ajouter32(ihdr, std::uint32_t(largeur));
    ajouter32(ihdr, std::uint32_t(hauteur));
    ihdr += char(8);  // bits per sample
    ihdr += char(2);  // RGB
    ihdr += char(0);  // deflate
    ihdr += char(0);  // adaptive filtering, one filter byte a row
    ihdr += char(0);  // not interlaced
    if (!ecrireMorceau(sortie, "IHDR", ihdr.data(), ihdr.size())) return false;

    z_stream z{};
    // Level 1 is zlib's fastest; 15 window bits give the zlib-wrapped stream PNG expects, with a
    // 32 KiB window.
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // One filter byte, then three per pixel: a 100-pixel row takes 301 bytes.
    const std::size_t octetsLigne = 1 + std::size_t(largeur) * 3;
    std::vector<unsigned char> ligne(octetsLigne);
    std::vector<unsigned char> compresse(1 << 18);
    bool reussi = true;
    // Loops while deflate fills the whole buffer, since more output may then be pending; once it
    // leaves room, zlib has taken all its input, so the row buffer can be refilled.
    auto vider = [&](int mode) {
        do {
            z.next_out = compresse.data();
            z.avail_out = uInt(compresse.size());
            const int r = deflate(&z, mode);
            if (r == Z_STREAM_ERROR) return false;
            const std::size_t produits = compresse.size() - z.avail_out;
            if (produits > 0 &&
                !ecrireMorceau(sortie, "IDAT", reinterpret_cast<const char*>(compresse.data()), produits))
                return false;
        } while (z.avail_out == 0);
        return true;
    };
    for (int y = 0; y < hauteur && reussi; ++y) {
        if ((y & 255) == 0) pointDeControle(std::uint64_t(y), std::uint64_t(hauteur));
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        ligne[0] = 1;  // Sub: each byte minus the same byte of the pixel on its left
        unsigned char r0 = 0, v0 = 0, b0 = 0;
        unsigned char* o = ligne.data() + 1;
        for (int x = 0; x < largeur; ++x) {
            const QRgb p = pixels[x];
            // Differences wrap modulo 256: red 10 after red 250 is stored as 16, and a decoder
            // adds 250 back modulo 256; the first pixel of a row subtracts zero.
            const auto r = static_cast<unsigned char>(qRed(p)), v = static_cast<unsigned char>(qGreen(p)),
                       b = static_cast<unsigned char>(qBlue(p));
            *o++ = static_cast<unsigned char>(r - r0);
            *o++ = static_cast<unsigned char>(v - v0);
            *o++ = static_cast<unsigned char>(b - b0);
            r0 = r;
            v0 = v;
            b0 = b;
        }
        z.next_in = ligne.data();
        z.avail_in = uInt(octetsLigne);
        reussi = vider(Z_NO_FLUSH);
    }
    if (reussi) {
        z.next_in = nullptr;
        z.avail_in = 0;
        // Z_FINISH until the stream ends.
        for (;;) {
            z.next_out = compresse.data();
            z.avail_out = uInt(compresse.size());
            const int r = deflate(&z, Z_FINISH);
            const std::size_t produits = compresse.size() - z.avail_out;
            if (produits > 0 &&
                !ecrireMorceau(sortie, "IDAT", reinterpret_cast<const char*>(compresse.data()), produits)) {
                reussi = false;
                break;
            }
            // Z_BUF_ERROR only means this call could make no progress, so the loop goes on with an
            // emptied buffer.
            if (r == Z_STREAM_END) break;
            if (r != Z_OK && r != Z_BUF_ERROR) {
                reussi = false;
                break;
            }
        }
    }
    // zlib's state is freed on every path once deflateInit2 has succeeded.
    deflateEnd(&z);
    return reussi && ecrireMorceau(sortie, "IEND", nullptr, 0);
}

}  // namespace orv
