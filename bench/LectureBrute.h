#pragma once
// The yardstick of the opening benchmarks: reading a file the way `wc -l` does (the bytes in
// large pieces, the line feeds counted), so that the speed of opening a document is read side
// by side with the speed at which the disk and the cache hand out its bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orv::bench {

inline std::int64_t tailleFichier(const std::string& chemin) {
    struct stat s {};
    return ::stat(chemin.c_str(), &s) == 0 ? std::int64_t(s.st_size) : 0;
}

inline std::int64_t compterLignes(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDONLY);
    if (fd < 0) return -1;
    std::vector<char> morceau(1 << 17);
    std::int64_t lignes = 0;
    for (;;) {
        const ssize_t lus = ::read(fd, morceau.data(), morceau.size());
        if (lus <= 0) break;
        const char* p = morceau.data();
        const char* fin = p + lus;
        while ((p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(fin - p))))) {
            ++lignes;
            ++p;
        }
    }
    ::close(fd);
    return lignes;
}

// The body of a BM_CompterLignes... benchmark on one file.
inline void mesurerLectureBrute(benchmark::State& etat, const std::string& chemin) {
    for (auto _ : etat) benchmark::DoNotOptimize(compterLignes(chemin));
    etat.SetBytesProcessed(etat.iterations() * tailleFichier(chemin));
}

// The `wc -l` command itself run on the file, as a whole process (started, reading, counting,
// ending), its output discarded. Skipped when the command cannot be run.
inline void mesurerCommandeWc(benchmark::State& etat, const std::string& chemin) {
    char nom[] = "wc", option[] = "-l";
    std::string fichier = chemin;
    char* arguments[] = {nom, option, fichier.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : etat) {
        pid_t pid = 0;
        int etatFin = 0;
        if (posix_spawnp(&pid, nom, &actions, nullptr, arguments, environ) != 0 || waitpid(pid, &etatFin, 0) != pid ||
            !WIFEXITED(etatFin) || WEXITSTATUS(etatFin) != 0) {
            etat.SkipWithError("wc -l ne peut pas être lancé");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    etat.SetBytesProcessed(etat.iterations() * tailleFichier(chemin));
}

}  // namespace orv::bench

namespace orv::bench {

// The document's bytes with the contents of its first `nombre` "<LIB>" blocks written on their
// own line (the first after `depuis`, when given) replaced by one line of `taille` bytes of
// words: labels far longer than any box shows.
inline std::string libellesEnormes(std::string octets, int nombre, const std::string& depuis = {},
                                   std::size_t taille = std::size_t(1) << 20) {
    std::string enorme;
    while (enorme.size() < taille) enorme += "Libell\xE9 ";
    const std::string ouvrant = "<LIB>\r\n", fermant = "\r\n<!LIB>";
    std::size_t p = depuis.empty() ? 0 : octets.find(depuis);
    if (p == std::string::npos) return octets;
    for (int k = 0; k < nombre; ++k) {
        p = octets.find(ouvrant, p);
        if (p == std::string::npos) break;
        p += ouvrant.size();
        const std::size_t f = octets.find(fermant, p);
        if (f == std::string::npos) break;
        octets.replace(p, f - p, enorme);
        p += enorme.size() + fermant.size();
    }
    return octets;
}

}  // namespace orv::bench
