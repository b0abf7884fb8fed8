#!/usr/bin/env bash
# The search's libraries are built from the counts of the training run: the
# counts must be there, under the names this build's objects look them up
# by, for the parts of the search that the training runs on every thread.
#   training_counts_found.sh COUNTS_DIR
set -u
counts="$1"
status=0
for object in vestrado_generation.dir/core/generation/speed/ThreadedSlotsAhead.cpp \
              vestrado_generation.dir/core/generation/DisplacementSearch.cpp \
              vestrado_generation.dir/core/generation/speed/QuickLookAhead.cpp \
              vestrado_generation.dir/core/generation/speed/BottomSearchCheck.cpp \
              vestrado_generation.dir/core/generation/FindConflicts.cpp \
              vestrado_model.dir/core/model/Placement.cpp; do
  file="$counts/CMakeFiles#${object//\//#}.gcda"
  if ! [ -s "$file" ]; then
    echo "no training counts for $object (looked for $file)"
    status=1
  fi
done
exit $status
