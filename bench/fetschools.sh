#!/usr/bin/env bash
# Converts twenty example schools of the free timetabler FET (Debian's
# fet-data, `apt-get install fet-data`), of 142 to 10,259 sessions, into our
# data file with fet2dat, for tables of the search over many real schools
# (bench/README.md). The converted schools are not kept in the repository.
#   bash bench/fetschools.sh FET2DAT FOLDER
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: bash bench/fetschools.sh FET2DAT FOLDER" >&2
  exit 2
fi
fet2dat="$1"
folder="$2"
examples=/usr/share/doc/fet-data/examples/FET-5-official
if [[ ! -d "$examples" ]]; then
  echo "fetschools: no examples at $examples (apt-get install fet-data)" >&2
  exit 2
fi
mkdir -p "$folder"
while read -r example name; do
  "$fet2dat" "$examples/$example.fet" "$folder/$name.DAT" > "$folder/$name.json"
done <<'LIST'
Denmark/small-school fet-denmark-small-school
United-Kingdom/Hopwood/Hopwood fet-uk-hopwood
Spain/3-school/primaria fet-spain-primaria
Greece/Gymnasio/Gymnasio fet-greece-gymnasio
Greece/Pireus-difficult/8th-highschool fet-greece-pireus-8th
Germany/DGS-Pro/dgspro200809 fet-germany-dgspro
Italy/2007/difficult/highschool-Ancona fet-italy-ancona
Saudi-Arabia/Arabic_Saudi_1 fet-saudi-arabia-1
Bulgaria/Lom_high_school_2007-2008 fet-bulgaria-lom
Namibia/by-Bobby/set-7-2016/HavanaPSY2016T2b fet-namibia-havana
Egypt/Dakahlia/institution-2012-2013 fet-egypt-dakahlia
Belize/Sacred-Heart-College/shc-2013/shc-2013 fet-belize-shc-2013
South-Africa/difficult/Insight_Learning_Centre2 fet-south-africa-insight
Hungary/Varosmajori_Gimnazium_Budapest/vmg-20180901b-2 fet-hungary-vmg
Romania/Faculty-Econ-Timisoara-difficult/2009-2010-sem-1/Econ-v0.8 fet-romania-econ-timisoara
Germany/secondary-school-1/older/secondary_school fet-germany-secondary-1
Namibia/by-Bobby/set-7-2016/RehobothHSY2016T2d fet-namibia-rehoboth-hs
Hong-Kong/secondary-school-1/Yew-Chung-Intl-School/2008-09-difficult fet-hongkong-yew-chung
Spain/2-secondary-school/secondary-school fet-spain-secondary
Hungary/Bethlen/2007-2008-difficult/Bethlen_2007_2008 fet-hungary-bethlen-2007-2008
LIST
echo "fetschools: $(ls "$folder"/*.DAT | wc -l) schools in $folder"
