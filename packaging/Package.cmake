# The Debian package: cpack -G DEB (scripts/package.sh) makes zarvenia-editor_VERSION_amd64.deb
# from what is installed here, under /usr.
include(GNUInstallDirs)

# The project's address, named in the AppStream data and the package.
set(ZV_HOMEPAGE "https://zarvenia.org" CACHE STRING "The project's web address")
set(ZV_MAINTAINER "The Zarvenia authors <authors@zarvenia.org>" CACHE STRING "The package's maintainer")
string(TIMESTAMP ZV_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP ZV_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

install(TARGETS zarvenia-editor zarvenia-player zarvenia-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The sample game, found relative to the programs (bin/../share/zarvenia/games); the editor
# copies it into the user's games folder at the first start.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/games/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zarvenia/games)
# The game screen's font with its licence (found as bin/../share/zarvenia/fonts), and the web
# engine when the build made it.
install(FILES ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-LICENSE.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zarvenia/fonts)
install(DIRECTORY ${CMAKE_BINARY_DIR}/web/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zarvenia/web OPTIONAL)

# Desktop entries, AppStream data and icons.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.zarvenia.Editor.desktop
              ${CMAKE_SOURCE_DIR}/packaging/org.zarvenia.Player.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The screenshots are those of docs/screenshots, as the project's site shows them; the first
# of each program is its default.
function(zv_screenshots out)
  set(xml "")
  foreach(shot ${ARGN})
    string(REPLACE ":" ";" parts "${shot}")
    list(GET parts 0 file)
    list(GET parts 1 caption)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/docs/screenshots/${file}.png)
      message(FATAL_ERROR "docs/screenshots/${file}.png is missing")
    endif()
    set(type "")
    if(xml STREQUAL "")
      set(type " type=\"default\"")
    endif()
    string(APPEND xml "    <screenshot${type}>\n      <caption>${caption}</caption>\n      <image>${ZV_HOMEPAGE}/docs/screenshots/${file}.png</image>\n    </screenshot>\n")
  endforeach()
  set(${out} "${xml}" PARENT_SCOPE)
endfunction()
zv_screenshots(ZV_EDITOR_SCREENSHOTS "editor-map-sheet-grid-selection:Die Karte mit dem Tileset daneben"
               "editor-tileset:Ein Tileset bearbeiten" "editor-blaedit:Charaktere und Items"
               "workbench-2-paused-at-breakpoint-state-pane:Ein Skript Schritt für Schritt")
zv_screenshots(ZV_PLAYER_SCREENSHOTS "play-1-village:Im Dorf" "play-3-fight:Ein Kampf"
               "play-4-menu:Das Menü des Spiels")
string(REGEX REPLACE "\n$" "" ZV_EDITOR_SCREENSHOTS "${ZV_EDITOR_SCREENSHOTS}")
string(REGEX REPLACE "\n$" "" ZV_PLAYER_SCREENSHOTS "${ZV_PLAYER_SCREENSHOTS}")
foreach(id Editor Player)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/org.zarvenia.${id}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/packaging/org.zarvenia.${id}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/org.zarvenia.${id}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()

add_executable(make-icons tools/make_icons.cpp)
target_link_libraries(make-icons PRIVATE Qt6::Gui)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/icons/256x256/apps/zarvenia-editor.png
  COMMAND make-icons ${CMAKE_BINARY_DIR}/packaging/icons
  DEPENDS make-icons COMMENT "Drawing the icons of the editor and the player")

# The manual pages, made from each program's --help.
set(ZV_MANPAGES "")
foreach(entry "zarvenia-tool:check, play and convert Zarvenia games from the command line"
              "zarvenia-editor:make tile-based role-playing games"
              "zarvenia-player:play a game made with the Zarvenia Editor")
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 prog)
  list(GET parts 1 summary)
  set(page ${CMAKE_BINARY_DIR}/packaging/man/${prog}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${prog}> -DNAME=${prog} "-DSUMMARY=${summary}"
            -DVERSION=${PROJECT_VERSION} -DOUT=${page} -P ${CMAKE_SOURCE_DIR}/scripts/make_manpage.cmake
    DEPENDS ${prog} ${CMAKE_SOURCE_DIR}/scripts/make_manpage.cmake
    COMMENT "Writing the manual page of ${prog} from its --help")
  list(APPEND ZV_MANPAGES ${page}.gz)
endforeach()

# What Debian wants beside every package: the copyright and the changelog.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_target(package-files ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/icons/256x256/apps/zarvenia-editor.png
                  ${ZV_MANPAGES} ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(DIRECTORY ${CMAKE_BINARY_DIR}/packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${ZV_MANPAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zarvenia-editor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvenia-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZV_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "The Zarvenia authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and player for tile-based role-playing games")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The Zarvenia Editor makes role-playing games of tiles: maps painted from
tilesets, doodads, events, scripts, characters and items. F12 plays the
game at once. zarvenia-player plays a finished game, and zarvenia-tool
checks, plays and converts games from the command line (also to and from
Tiled's TMX maps). A sample game comes with it.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZV_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windowing of Qt (its platform plugins) is no library the programs link.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The sound font the play window's MIDI music is played with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Only the programs' runtime goes into the package (no headers, no test programs).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
