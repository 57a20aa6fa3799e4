# Installing and the Debian package.
#
# `cmake --install` puts the programs in bin/, the sample manual (the built one,
# with its interface.dat) in share/folio/sample/, and the menu entry, icon and
# AppStream metadata in their standard places (see data/CMakeLists.txt).
# `cpack` (generator DEB) builds folio_VERSION_ARCH.deb from the same rules; its
# dependencies come from dpkg-shlibdeps (Debian's dpkg-dev), and Qt's translations.

include(GNUInstallDirs)

set(FOLIO_APP_ID "org.example.folio" CACHE STRING "Desktop and AppStream id of the viewer")
set(FOLIO_RELEASE_DATE "2026-12-12")  # of PROJECT_VERSION, for the AppStream metadata

install(TARGETS folio folio-pack folio-inspect folio-send folio-print folio-search folio-import folio-check
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The sample manual as the build leaves it: its pages, pictures, contents and
# index from the tree, and the interface.dat that sample/ packs into it.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/sample/manual/"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/folio/sample")

# The Flash player (Ruffle, npm-installed by scripts/install-deps) in
# share/folio/ruffle, where the installed programs look for it relative to their
# own folder (src/flash/flash_player_setup.cpp). Its source maps, read-me and
# licence files stay out: the licences are in the package's copyright file.
set(FOLIO_RUFFLE_SOURCE "${PROJECT_SOURCE_DIR}/flash-player/node_modules/@ruffle-rs/ruffle")
if(EXISTS "${FOLIO_RUFFLE_SOURCE}/ruffle.js")
  install(DIRECTORY "${FOLIO_RUFFLE_SOURCE}/"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/folio/ruffle"
          FILES_MATCHING PATTERN "*.js" PATTERN "*.wasm")
else()
  message(WARNING "The Flash player is not in flash-player/node_modules (run scripts/install-deps): "
                  "an installation or package made now cannot play Flash clips.")
endif()

add_subdirectory(data)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "folio")
set(CPACK_PACKAGE_VENDOR "Folio developers")
set(CPACK_PACKAGE_CONTACT "Folio developers <folio@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for electronic repair manuals")
set(CPACK_PACKAGE_DESCRIPTION
    "Folio shows electronic repair manuals: HTML pages with pictures and
tables, a contents tree, a search index and the manual's own windows,
controls, menus and hot keys, described in its interface files. Tools
pack, check, search, print and import manuals. A sample manual comes
with it.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The first Debian revision of the release: the package is folio_VERSION-1, and
# its changelog is changelog.Debian.gz (data/debian/changelog).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Beside the libraries dpkg-shlibdeps finds, what the programs load at run time
# without linking it (see "Run-time dependencies" in docs/DESIGN.md):
# - qt6-translations-l10n: Qt's own dialogs and buttons in Russian, the manuals'
#   language (qt_ru.qm, loaded at start);
# - gstreamer1.0-plugins-base: what Qt's media player (its GStreamer back end)
#   builds its pipelines from: playbin, Ogg, Vorbis, Theora, conversion, volume;
# - gstreamer1.0-plugins-good: the sound output it picks (autoaudiosink, with
#   pulsesink) and WAV, Matroska/WebM;
# - libqt6svg6: Qt's SVG image format plugin, which reads SVG pictures of pages
#   (nothing links Qt's SVG library, so dpkg-shlibdeps cannot see it).
# Qt's other plugins (platforms, GIF/JPEG/ICO, printing, the GStreamer back end)
# and the web engine's helper process come with the Qt libraries dpkg-shlibdeps
# finds (libqt6gui6, libqt6printsupport6, libqt6multimedia6,
# libqt6webenginewidgets6 -> libqt6webenginecore6-bin).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-translations-l10n, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, libqt6svg6")
# The sample manual's screens are set in DejaVu Sans; gstreamer1.0-alsa is the
# sound output autoaudiosink falls back to on a machine without a sound server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, gstreamer1.0-alsa")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
