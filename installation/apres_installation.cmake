# Run by `cmake --install`: writes the desktop entry and the thumbnailer with the installed
# programs' paths, then updates the MIME, applications and icon databases of the prefix (not
# for a staged install, DESTDIR set, where the package's own scripts do it on the target
# system).

foreach(variable ORV_BINDIR ORV_DATADIR)
  if(IS_ABSOLUTE "${${variable}}")
    set(${variable}_COMPLET "${${variable}}")
  else()
    set(${variable}_COMPLET "${CMAKE_INSTALL_PREFIX}/${${variable}}")
  endif()
endforeach()
# Exec takes a program's path as an argument: as it is unless it holds a character the entry
# format reserves, otherwise between double quotes with ", `, $ and \ escaped; then, as every
# value of the file, with its backslashes doubled. A % is written %%. TryExec takes the path
# with its backslashes doubled.
function(orv_chemin_exec programme commande_sortie essai_sortie)
  string(REPLACE "%" "%%" commande "${programme}")
  string(REGEX MATCH "[ \t\n\"'\\><~|&;$*?#()`]" reserve "${commande}")
  if(reserve)
    string(REPLACE "\\" "\\\\" commande "${commande}")
    string(REPLACE "\"" "\\\"" commande "${commande}")
    string(REPLACE "`" "\\`" commande "${commande}")
    string(REPLACE "$" "\\$" commande "${commande}")
    set(commande "\"${commande}\"")
  endif()
  string(REPLACE "\\" "\\\\" commande "${commande}")
  string(REPLACE "\\" "\\\\" essai "${programme}")
  set(${commande_sortie} "${commande}" PARENT_SCOPE)
  set(${essai_sortie} "${essai}" PARENT_SCOPE)
endfunction()

# The desktop entry: the viewer.
orv_chemin_exec("${ORV_BINDIR_COMPLET}/orvanne" commande essai)
file(READ "${ORV_ENTREE_BUREAU}" entree)
string(REPLACE "\nExec=orvanne " "\nExec=${commande} " entree "${entree}")
string(REPLACE "\nTryExec=orvanne\n" "\nTryExec=${essai}\n" entree "${entree}")
file(WRITE "${ORV_ENTREE_PROVISOIRE}" "${entree}")
file(INSTALL DESTINATION "${ORV_DATADIR_COMPLET}/applications" TYPE FILE FILES "${ORV_ENTREE_PROVISOIRE}")

# The thumbnailer: the command-line tool.
orv_chemin_exec("${ORV_BINDIR_COMPLET}/orvanne-outil" commande essai)
file(READ "${ORV_VIGNETTEUR}" vignetteur)
string(REPLACE "\nExec=orvanne-outil " "\nExec=${commande} " vignetteur "${vignetteur}")
string(REPLACE "\nTryExec=orvanne-outil\n" "\nTryExec=${essai}\n" vignetteur "${vignetteur}")
file(WRITE "${ORV_VIGNETTEUR_PROVISOIRE}" "${vignetteur}")
file(INSTALL DESTINATION "${ORV_DATADIR_COMPLET}/thumbnailers" TYPE FILE FILES "${ORV_VIGNETTEUR_PROVISOIRE}")

if("$ENV{DESTDIR}" STREQUAL "")
  find_program(ORV_MAJ_MIME update-mime-database)
  if(ORV_MAJ_MIME)
    message(STATUS "Updating the MIME database: ${ORV_DATADIR_COMPLET}/mime")
    execute_process(COMMAND "${ORV_MAJ_MIME}" "${ORV_DATADIR_COMPLET}/mime")
  endif()
  find_program(ORV_MAJ_APPLICATIONS update-desktop-database)
  if(ORV_MAJ_APPLICATIONS)
    message(STATUS "Updating the applications database: ${ORV_DATADIR_COMPLET}/applications")
    execute_process(COMMAND "${ORV_MAJ_APPLICATIONS}" -q "${ORV_DATADIR_COMPLET}/applications")
  endif()
  # A theme with an icon cache only sees new icons once the cache is rebuilt.
  find_program(ORV_MAJ_ICONES gtk-update-icon-cache)
  if(ORV_MAJ_ICONES AND EXISTS "${ORV_DATADIR_COMPLET}/icons/hicolor/icon-theme.cache")
    execute_process(COMMAND "${ORV_MAJ_ICONES}" -q -t -f "${ORV_DATADIR_COMPLET}/icons/hicolor")
  endif()
endif()
