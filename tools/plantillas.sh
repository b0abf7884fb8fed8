#!/bin/sh
# Builds the template tool and writes the shipped template tables under
# resources/plantillas (the base tables and the template "general").
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${TMPDIR:-/tmp}/vestrado-plantillas-$$
trap 'rm -f "$out"' EXIT
c++ -std=c++20 -O1 -I"$root" -o "$out" "$root/tools/plantillas.cpp" "$root/core/tables/TemplateSchemas.cpp" \
  "$root"/core/dbf/*.cpp "$root"/core/base/*.cpp
"$out" "$root"
