# What `cmake --install` lays out for a host's own CMake project:
#   find_package(ErpDashboards REQUIRED)
#   target_link_libraries(host PRIVATE dashboard::boards dashboard::web)
# and the stand-in host, which lays out a host's application folder: erp-dashboards --app-dir DIR
include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/ErpDashboards)
install(TARGETS dashboard_platform dashboard_web_bridge dashboard_chart dashboard_host dashboard_figures
                dashboard_boards dashboard_web
        EXPORT ErpDashboards
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/erp-dashboards)
install(TARGETS erp-dashboards)
install(EXPORT ErpDashboards NAMESPACE dashboard:: DESTINATION ${package_folder} FILE ErpDashboardsTargets.cmake)

configure_package_config_file(cmake/ErpDashboardsConfig.cmake.in ErpDashboardsConfig.cmake
                              INSTALL_DESTINATION ${package_folder})
write_basic_package_version_file(ErpDashboardsConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ErpDashboardsConfig.cmake ${PROJECT_BINARY_DIR}/ErpDashboardsConfigVersion.cmake
        DESTINATION ${package_folder})
