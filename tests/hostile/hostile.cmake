# Fonts and files made to cost gigabytes or hours. make_hostile_fonts.py writes
# the fonts into the build tree first; every test then has its own time limit
# (CTest's TIMEOUT) and memory limit (the sanitizers' RSS limit: an
# address-space limit does not work with AddressSanitizer). A budget that
# regresses fails here, not in a user's hands.
find_program(QLR_PYTHON3 python3 REQUIRED)
set(QLR_HOSTILE_DIR ${QLR_TEST_OUTPUT_DIR}/hostile)
add_test(NAME hostile_fonts_written
  COMMAND ${QLR_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/hostile/make_hostile_fonts.py
          ${QLR_HOSTILE_DIR})
set_tests_properties(hostile_fonts_written PROPERTIES FIXTURES_SETUP hostile_fonts
  LABELS hostile TIMEOUT 120)

file(GLOB QLR_HOSTILE_TESTS CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/hostile/*_hostiletest.cpp)
add_executable(hostile_tests ${QLR_HOSTILE_TESTS})
set_target_properties(hostile_tests PROPERTIES AUTOMOC OFF)
target_link_libraries(hostile_tests PRIVATE qlr_test_support GTest::gtest_main)
target_compile_definitions(hostile_tests PRIVATE QLR_HOSTILE_DIR="${QLR_HOSTILE_DIR}")
target_compile_definitions(overview_hostile_qtest PRIVATE QLR_HOSTILE_DIR="${QLR_HOSTILE_DIR}")

# The test environment with a memory cap of rss_mb megabytes.
function(qlr_hostile_environment rss_mb out)
  set(env ${QLR_TEST_ENV})
  list(TRANSFORM env REPLACE "^ASAN_OPTIONS=(.*)$" "ASAN_OPTIONS=\\1:hard_rss_limit_mb=${rss_mb}")
  set(${out} ${env} PARENT_SCOPE)
endfunction()

# One case (a gtest filter) of hostile_tests with its limits.
function(qlr_hostile_test name filter seconds rss_mb)
  add_test(NAME hostile.${name} COMMAND hostile_tests --gtest_filter=${filter})
  qlr_hostile_environment(${rss_mb} env)
  set_tests_properties(hostile.${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${seconds}
    FIXTURES_REQUIRED hostile_fonts LABELS hostile)
endfunction()

# Limits: a few times what each case takes under the sanitizers on a busy
# machine; without the budgets each needs minutes or gigabytes.
#                  name                filter                                        s   MB
qlr_hostile_test(composites          "HostileFonts.CompositesOfAHuge*"            180  256)
qlr_hostile_test(components          "HostileFonts.CompositesOfAThousand*"        120  384)
qlr_hostile_test(points              "HostileFonts.GlyphsOfTooManyPoints*"         90  512)
qlr_hostile_test(name_copies         "HostileFonts.NameRecordsThatCopy*"           30  256)
qlr_hostile_test(name_overlap        "HostileFonts.NameStringsThatCannot*"         30  256)
qlr_hostile_test(directory           "HostileFonts.DirectoryRecordsRepeating*"     60  512)
qlr_hostile_test(cmap_subtables      "HostileFonts.ThousandsOfCmapSubtables*"      90  384)
qlr_hostile_test(caption_codes       "HostileFonts.AGlyphOfAMillionCodes*"         30  256)
qlr_hostile_test(empty_format12      "HostileFonts.AFormat12Subtable*"             30  256)
qlr_hostile_test(zero_version        "HostileFonts.TwelveZeroBytes*"               30  256)
qlr_hostile_test(fifo                "HostileFonts.ANamedPipe*"                    30  256)
qlr_hostile_test(over_4gb            "HostileFonts.AFileOfMoreThanFour*"           30  256)
qlr_hostile_test(header_first        "HostileFonts.ABadDirectory*"                 30  256)
qlr_hostile_test(traced_import       "HostileImport.*"                             60  256)

qlr_hostile_environment(512 env)
set_tests_properties(overview_hostile_qtest PROPERTIES ENVIRONMENT "${env}" TIMEOUT 180
  FIXTURES_REQUIRED hostile_fonts LABELS hostile)
