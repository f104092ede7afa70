# SPDX-License-Identifier: MIT
# Writes a header holding the source text of the given methods of a class, so
# that a program can list its own code exactly as it is compiled.
#
#   cmake -DSOURCE=KelLibrary.cpp -DCLASS=KelLibrary -DOUTPUT=Listings.h
#         "-DENTRIES=Rtrim;Ltrim;CambiaRisoluzione=TForm*" -P ExtractListings.cmake
#
# A method's text runs from the start of the line that defines it (the name
# qualified by CLASS, at the start of the line or after its return type) to
# the next line that is a lone closing brace. An entry Name=Text picks, among
# several overloads, the one whose signature contains Text. Every entry must
# be found exactly once; the header has one `inline constexpr
# std::string_view k<Name>` per entry.
cmake_minimum_required(VERSION 3.20)

foreach(var SOURCE CLASS OUTPUT ENTRIES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ExtractListings: ${var} is not set")
  endif()
endforeach()

file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
set(delimiter "qvsrc")

set(out "// Generated at build time from ${SOURCE}; do not edit.\n")
string(APPEND out "#pragma once\n\n#include <string_view>\n\nnamespace qv::listing {\n")

foreach(entry IN LISTS ENTRIES)
  set(want "")
  if(entry MATCHES "^([A-Za-z0-9_]+)=(.*)$")
    set(name "${CMAKE_MATCH_1}")
    set(want "${CMAKE_MATCH_2}")
  else()
    set(name "${entry}")
  endif()

  set(rest "${text}")
  set(found "")
  set(count 0)
  while(TRUE)
    string(FIND "${rest}" "${CLASS}::${name}(" at)
    if(at EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(FIND "${before}" "\n" lineStart REVERSE)
    math(EXPR lineStart "${lineStart} + 1")
    string(SUBSTRING "${rest}" ${lineStart} -1 fromLine)
    math(EXPR afterName "${at} - ${lineStart} + 1")
    string(SUBSTRING "${fromLine}" ${afterName} -1 tail)
    # A definition starts its line; a use inside another body is indented.
    string(SUBSTRING "${fromLine}" 0 1 first)
    if(first STREQUAL " " OR first STREQUAL "\t" OR first STREQUAL "/")
      set(rest "${tail}")
      continue()
    endif()
    string(FIND "${fromLine}" "\n}\n" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "ExtractListings: ${CLASS}::${name} in ${SOURCE} has no closing brace on a line of its own")
    endif()
    math(EXPR length "${end} + 2")
    string(SUBSTRING "${fromLine}" 0 ${length} body)
    string(FIND "${body}" "{" brace)
    string(SUBSTRING "${body}" 0 ${brace} signature)
    string(FIND "${signature}" "${want}" match)
    if(want STREQUAL "" OR NOT match EQUAL -1)
      set(found "${body}")
      math(EXPR count "${count} + 1")
    endif()
    string(SUBSTRING "${fromLine}" ${length} -1 rest)
  endwhile()

  if(NOT count EQUAL 1)
    message(FATAL_ERROR "ExtractListings: ${count} definitions of ${CLASS}::${name} (${want}) in ${SOURCE}, expected 1")
  endif()
  string(FIND "${found}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "ExtractListings: ${CLASS}::${name} contains the delimiter )${delimiter}\"")
  endif()
  string(APPEND out "\ninline constexpr std::string_view k${name} = R\"${delimiter}(${found})${delimiter}\";\n")
endforeach()

string(APPEND out "\n}  // namespace qv::listing\n")
file(WRITE "${OUTPUT}" "${out}")
