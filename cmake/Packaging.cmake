# The Debian package (cpack -G DEB in a release build folder): the desktop
# program, the content it shows (scenes, pictures, sounds, the learning content
# the build makes, the package archive with the demo word model), the settings
# file, libvosk for the speech screens, a desktop entry and an icon. The
# installed program finds its content beside it (<prefix>/share/okavel/content)
# and keeps the learner's data under $XDG_DATA_HOME/okavel, never beside itself.
include(GNUInstallDirs)

# cpack installs what the package holds, never the whole build: the tests and
# benchmarks of a release folder are no part of it. Build the package's target
# first (okavel_package_content, part of every build), then run cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(TARGET okavel)
  install(TARGETS okavel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The content made by the build (learning clips, game sounds, the model
  # archive) must exist before it is copied in.
  add_custom_target(okavel_package_content ALL DEPENDS okavel okavel_learning_content okavel_demo_model)
endif()

set(OKAVEL_PACKAGED_AREAS app shell learning recorder speech wordgame)
foreach(area ${OKAVEL_PACKAGED_AREAS})
  if(EXISTS ${PROJECT_SOURCE_DIR}/content/${area})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/${area} DESTINATION ${CMAKE_INSTALL_DATADIR}/okavel/content
      # The generators' bookkeeping (.generated, .generating.lock, .gitignore) is the build's, not the app's.
      PATTERN "README.md" EXCLUDE REGEX "/\\.[^/]*$" EXCLUDE)
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/content/okavel.json DESTINATION ${CMAKE_INSTALL_DATADIR}/okavel/content)
# Made by the build (okavel_demo_model); optional so a package of a tree that
# never trained the model still builds, without the speech screens' model.
install(FILES ${PROJECT_SOURCE_DIR}/content/okavel.obb DESTINATION ${CMAKE_INSTALL_DATADIR}/okavel/content OPTIONAL)

set(OKAVEL_VOSK_FOR_PACKAGE "${PROJECT_SOURCE_DIR}/third_party/vosk/node_modules/vosk/lib/linux-x86_64/libvosk.so")
if(EXISTS ${OKAVEL_VOSK_FOR_PACKAGE})
  # A folder of the program's own, not the system's library folder: another
  # package may bring a libvosk of its own, and the program loads this one by
  # its path (AppFolders::InstalledVoskLibrary).
  install(FILES ${OKAVEL_VOSK_FOR_PACKAGE} DESTINATION ${CMAKE_INSTALL_LIBDIR}/okavel)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/tools/package/okavel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/content/app/sprites/app/sun.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME okavel.svg)
install(FILES ${PROJECT_SOURCE_DIR}/tools/package/okavel.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME okavel)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Okavel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese learning app for young children")
set(CPACK_PACKAGE_DESCRIPTION
  "Picture books, pinyin tones, songs, story videos, picture shows and a letter-grid word game, in Traditional Chinese, with sign-in against the school's account server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Okavel developers <dev@okavel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the labels are drawn with, and fc-match, which finds them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fontconfig")
# xdg-open opens the maker's web site and shares a recording on a desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
