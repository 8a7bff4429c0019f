@echo off
rem Hands the built CAB, named in appinstall.ini, to the application manager
rem through the installation launcher beside the studio.
cablaunch.exe appinstall.ini
