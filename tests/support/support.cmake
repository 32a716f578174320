# The tests' support library: the fake platform's helpers, rigs and fixtures. Defined whether or not
# the tests are built: the benchmarks that measure against the fake platform link it too.
file(GLOB support_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
list(FILTER support_sources EXCLUDE REGEX "/fake_platform\\.(cpp|h)$")
add_library(velmora_test_support STATIC ${support_sources})
velmora_target(velmora_test_support)
target_link_libraries(velmora_test_support PUBLIC velmora_fake_platform velmora_orders_core velmora_printing_core
    velmora_shop_core velmora_counter_core velmora_shell_core velmora_foundation_ui Qt6::HttpServer velmora_qt_test)
velmora_precompiled(velmora_test_support test)
