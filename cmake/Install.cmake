# The installed tree (cmake --install build --prefix P, or scripts/install):
#   P/bin                the four programs, which find their libraries through a
#                        run path relative to themselves
#   P/lib                keln1 ... keln7, the modules loaded at their first use
#                        (dalmora_export, dalmora_instance), and the sort order as an
#                        extension of the sqlite3 shell (kelncollation), to check a
#                        data folder with it
#   P/share/dalmora      the user manual, where "Ver manual del usuario" looks, and
#                        the uninstaller (scripts/uninstall), which removes what
#                        scripts/install lists there once the clone is gone
#   P/share/applications the menu entries of both editions, and the program's icon
#   P/share/icons        in the icon theme, so that Dalmora shows in the desktop's menu
set(DALMORA_PROGRAMS kelnmain kelndesk kelncopy kelnrest)
set(DALMORA_LIBRARIES keln1 keln2 keln3 keln4 keln5 keln6 keln7)

# The programs find their libraries beside them in the build, in ../lib installed.
set_target_properties(${DALMORA_PROGRAMS} PROPERTIES INSTALL_RPATH "$ORIGIN:$ORIGIN/../lib")
set_target_properties(${DALMORA_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS ${DALMORA_PROGRAMS} RUNTIME DESTINATION bin)
install(TARGETS ${DALMORA_LIBRARIES} dalmora_export dalmora_instance kelncollation LIBRARY DESTINATION lib)
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/dalmora.pdf DESTINATION share/dalmora)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/uninstall DESTINATION share/dalmora)
install(FILES ${PROJECT_SOURCE_DIR}/shell/images/timon.png
        DESTINATION share/icons/hicolor/64x64/apps RENAME dalmora.png)

# The menu entries name the programs and the icon by their full path under the
# prefix chosen at install time, so that they start whatever the user's PATH holds
# and show their icon wherever they are copied (an installation the desktop's menu
# does not look in is offered by copying its entries into ~/.local/share).
foreach(edition kelnmain kelndesk)
  install(CODE "
    set(DALMORA_BIN \"\${CMAKE_INSTALL_PREFIX}/bin\")
    set(DALMORA_ICON \"\${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/64x64/apps/dalmora.png\")
    configure_file(\"${PROJECT_SOURCE_DIR}/shell/desktop/dalmora-${edition}.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/desktop/dalmora-${edition}.desktop\" @ONLY)")
  install(FILES ${CMAKE_BINARY_DIR}/desktop/dalmora-${edition}.desktop DESTINATION share/applications)
endforeach()
