# Writes the page's service worker for the files of the page that the build lists in files.json
# (and files.json itself), with a version made from their contents, so that a new build is a new
# worker.
#   cmake -DDIR=<the page's folder> -DTEMPLATE=<service_worker.js> -P OfflineFiles.cmake
get_filename_component(DIR ${DIR} ABSOLUTE)
file(READ ${DIR}/files.json listed)
string(JSON count LENGTH "${listed}")
set(names files.json)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${listed}" ${i} name)
  list(APPEND names ${name})
endforeach()
set(files "'./'")  # the folder itself: where an installed page starts
set(hashes "")
foreach(name ${names})
  file(MD5 ${DIR}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  string(APPEND files ", '${name}'")
endforeach()
string(MD5 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES "${files}")
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)
