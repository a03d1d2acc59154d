# The real game under its own X server, compared with the headless pages of the same moments.
add_executable(real_game_tests ${CMAKE_CURRENT_LIST_DIR}/real_game.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/../real_host/child_process.cpp)
target_include_directories(real_game_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../real_host)
target_link_libraries(real_game_tests PRIVATE game_lib score_files test_support x_client
                                              GTest::gtest_main)
add_dependencies(real_game_tests brindlemoor game_sounds)
real_threads_tests(real_game_tests)
